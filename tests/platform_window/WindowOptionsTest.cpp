/*
 * Size texts are run through a table of accepted and refused spellings. Frame pacing is tested
 * first as plain arithmetic on the interval, then as real waiting measured on the steady clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/window/FramePacer.h"
#include "platform/window/WindowOptions.h"

using namespace Platform;

namespace {

TEST(WindowOptionsTest, ParsesSizesAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // The rows pin the edges: 64 is accepted and 63 refused, the x may be in either case, and
    // signs, spaces or a third number are refused.
    const Case cases[] = {
        {"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"64x64", true, 64, 64},
        {"63x100", false, 0, 0},     {"100x9000", false, 0, 0},       {"540", false, 0, 0},
        {"x960", false, 0, 0},       {"540x", false, 0, 0},           {"540x960x2", false, 0, 0},
        {"-540x960", false, 0, 0},   {"540 x 960", false, 0, 0},      {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = WindowOptions::ParseSize(c.text);
        EXPECT_EQ(size.has_value(), c.ok) << c.text;
        // The value is read only when one exists and was expected, so a wrong answer is reported
        // without touching an empty optional.
        if (size && c.ok) {
            EXPECT_EQ(*size, glm::ivec2(c.w, c.h)) << c.text;
        }
    }
}

TEST(FramePacerTest, IntervalFollowsVSyncThenTargetFrameRate) {
    EXPECT_DOUBLE_EQ(FramePacer::Interval(1, 30, 60), 1.0 / 60.0); // vertical sync wins
    EXPECT_DOUBLE_EQ(FramePacer::Interval(2, -1, 60), 2.0 / 60.0);
    EXPECT_DOUBLE_EQ(FramePacer::Interval(0, 30, 60), 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(FramePacer::Interval(0, -1, 60), 0.0); // as fast as it goes
    EXPECT_DOUBLE_EQ(FramePacer::Interval(1, -1, 0), 1.0 / 60.0); // unknown refresh rate
}

TEST(FramePacerTest, HoldsFramesToTheInterval) {
    FramePacer pacer;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) pacer.Wait(0.01);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Six waits of 10 ms give 50 ms after the first, and 5 ms of that is left as tolerance.
    EXPECT_GE(elapsed, 0.045); // five intervals after the first frame
    EXPECT_LT(elapsed, 0.5);
}

} // namespace
