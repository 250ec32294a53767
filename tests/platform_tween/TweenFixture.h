#pragma once
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/HeadlessApp.h"

// An engine whose frames last 0.1 s; its zero-length first frame has already run.
class TweenTest : public ::testing::Test {
protected:
    static constexpr double Frame = 0.1;
    void SetUp() override { app.Step(); }
    void Seconds(double seconds) { app.Step(int(std::lround(seconds / Frame))); }

    Platform::HeadlessApp app{Frame};
};
