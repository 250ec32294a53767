/*
 * Gives gameplay tests a headless engine whose surroundings are fixed: a set clock, a headless
 * haptics service and a temporary data folder. The app exists as soon as the fixture does, but the
 * application manager only after BootApp, so config() and datas() are for use after that call.
 * Time, clock, services and render settings are global and are put back at the end, so that one
 * test doesn't change the next.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ApplicationManager.h"
#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/mesh/RenderSettings.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/Services.h"
#include "tests/data/TempDataFolder.h"

// A headless engine with a fresh data folder and headless services, and an application
// manager holding the authored configuration and catalogue (edited by the test first).
class GameplayFixture : public ::testing::Test {
protected:
    using Edit = std::function<void(Brindo::GameConfig&, Brindo::GameAssets&)>;

    GameplayFixture() {
        Platform::Services::Reset();
        Platform::WallClock::Set(1718006400); // 2024-06-10
        haptics = &Platform::Services::Install<Platform::HeadlessHaptics>();
    }
    ~GameplayFixture() override {
        // The app goes first, so that objects being torn down still find the services and the
        // clock they ran with.
        app.reset();
        Platform::WallClock::Reset();
        Platform::Services::Reset();
        Platform::Time::timeScale(1.0f);
        Platform::Time::fixedDeltaTime(0.02f);
        Platform::RenderSettings::Reset();
    }

    // The manager, created and one frame through its load sequence.
    Brindo::ApplicationManager* BootApp(const Edit& edit = {}) {
        auto config = Brindo::GameConfig::LoadFile(
            Platform::Files::Resource(std::string("config/") + Brindo::GameConfig::FILENAME));
        auto assets = Brindo::GameAssets::LoadFile(
            Platform::Files::Resource(std::string("config/") + Brindo::GameAssets::FILENAME));
        // The edit has to run before the next call, which moves both objects away.
        if (edit) edit(*config, *assets);
        Brindo::ApplicationManager::UseAuthoredData(std::move(config), std::move(assets));
        auto* manager =
            Platform::GameObject::Create("ApplicationManager")->AddComponent<Brindo::ApplicationManager>(true);
        app->Step(2);
        return manager;
    }

    Brindo::GameConfig& config() { return Brindo::ApplicationManager::config(); }
    Brindo::GameDatas& datas() { return Brindo::ApplicationManager::datas(); }

    Platform::Log::Capture log;
    TempDataFolder folder;
    Platform::HeadlessHaptics* haptics = nullptr;
    // Declared last, so it is built after the log capture and the data folder, and before the
    // constructor body runs.
    std::unique_ptr<Platform::HeadlessApp> app = std::make_unique<Platform::HeadlessApp>();
};
