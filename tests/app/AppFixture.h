#pragma once
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/services/Services.h"
#include "tests/data/TempDataFolder.h"

// UTC seconds of a date and hour.
inline uint32_t Stamp(std::chrono::year_month_day date, int hour = 0, int minute = 0) {
    using namespace std::chrono;
    const sys_seconds at = sys_days(date) + hours(hour) + minutes(minute);
    return uint32_t(at.time_since_epoch().count());
}

// A headless engine, a fresh data folder and headless services; the wall clock at `now`.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() { Platform::Services::Reset(); }
    ~AppFixture() override {
        app.reset();
        Platform::WallClock::Reset();
        Platform::Services::Reset();
        Platform::Time::timeScale(1.0f);
    }

    void SetNow(uint32_t now) { Platform::WallClock::Set(now); }

    Brindo::ApplicationManager* Create(bool rewardedAvailable = true) {
        return Platform::GameObject::Create("ApplicationManager")->AddComponent<Brindo::ApplicationManager>(rewardedAvailable);
    }
    // Created, started, and one frame later through its load sequence.
    Brindo::ApplicationManager* Boot(bool rewardedAvailable = true) {
        Brindo::ApplicationManager* manager = Create(rewardedAvailable);
        app->Step(2);
        return manager;
    }

    Platform::Log::Capture log;
    TempDataFolder folder;
    std::unique_ptr<Platform::HeadlessApp> app = std::make_unique<Platform::HeadlessApp>();
};
