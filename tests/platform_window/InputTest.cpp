/*
 * Covers how window sizes are parsed, how frames are paced, and how keys, pad and pointers become
 * the input a game reads. Input is static state fed by setter calls and divided into frames by
 * BeginFrame, which ends the "just pressed" state and empties the list of pointer events. Held
 * keys and pressed pointers are tracked separately from those per-frame facts. The size and pacing
 * tests need none of this state and run without the fixture.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Input.h"
#include "platform/window/WindowOptions.h"

using namespace Platform;

namespace {

// Keys, axes and pointers would otherwise leak from one test to the next, so the state is reset on
// both sides of each.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST(WindowOptionsTest, ParsesSizesAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Both sides must be plain numbers within range, joined by one x of either case. 64 is
    // accepted and 63 refused, while spaces, signs, missing parts and trailing text are refused
    // outright.
    const Case cases[] = {
        {"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"64x64", true, 64, 64},
        {"63x100", false, 0, 0},     {"100x9000", false, 0, 0},       {"540", false, 0, 0},
        {"x960", false, 0, 0},       {"540x", false, 0, 0},           {"540x960x2", false, 0, 0},
        {"-540x960", false, 0, 0},   {"540 x 960", false, 0, 0},      {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = WindowOptions::ParseSize(c.text);
        EXPECT_EQ(size.has_value(), c.ok) << c.text;
        // A wrong verdict is already reported above; this guard keeps an empty result from being
        // dereferenced and skips sizes that should have been refused.
        if (size && c.ok) {
            EXPECT_EQ(*size, glm::ivec2(c.w, c.h)) << c.text;
        }
    }
}

TEST(FramePacerTest, IntervalFollowsVSyncThenTargetFrameRate) {
    EXPECT_DOUBLE_EQ(FramePacer::Interval(1, 30, 60), 1.0 / 60.0); // vertical sync wins
    // A count of 2 shows a frame on every second refresh, so at 60 Hz the interval is 2/60 of a
    // second. The -1 sets no target rate.
    EXPECT_DOUBLE_EQ(FramePacer::Interval(2, -1, 60), 2.0 / 60.0);
    EXPECT_DOUBLE_EQ(FramePacer::Interval(0, 30, 60), 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(FramePacer::Interval(0, -1, 60), 0.0); // as fast as it goes
    EXPECT_DOUBLE_EQ(FramePacer::Interval(1, -1, 0), 1.0 / 60.0); // unknown refresh rate
}

TEST(FramePacerTest, HoldsFramesToTheInterval) {
    FramePacer pacer;
    const auto start = std::chrono::steady_clock::now();
    // The first call has no earlier frame to wait for, so six calls give about 50 ms. The lower
    // bound leaves 5 ms of slack, and the wide upper one allows for a busy machine.
    for (int i = 0; i < 6; ++i) pacer.Wait(0.01);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(elapsed, 0.045); // five intervals after the first frame
    EXPECT_LT(elapsed, 0.5);
}

TEST_F(InputTest, KeysMakeRawAxesAndWinOverThePad) {
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Input::SetPadAxes(0.6f, -0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.4f);
    // The key replaces the pad's 0.6 and is not added to it, which would give -0.4.
    Input::SetKey(InputKey::Left, true);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    Input::SetKey(InputKey::Right, true); // both held: they cancel, and still win over the pad
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.6f);
    // Right is still held from above, so releasing Left leaves a full push to the right.
    Input::SetKey(InputKey::Left, false);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Input::SetKey(InputKey::Up, true);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    // The capture has to exist before the call, since an unknown axis reads as zero and is
    // reported only through a log message with its name.
    Log::Capture log;
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_TRUE(log.Contains("Jump"));
}

TEST_F(InputTest, BackKeyIsDownForOneFrame) {
    Input::BeginFrame();
    Input::SetKey(InputKey::Back, true);
    EXPECT_TRUE(Input::GetBackKeyDown());
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetBackKeyDown()); // still held, no longer new
    EXPECT_TRUE(Input::GetKey(InputKey::Back));
    Input::SetKey(InputKey::Back, true); // a repeat of the held key
    EXPECT_FALSE(Input::GetBackKeyDown());
    // Releasing and pressing again within one frame counts as a new press, even though no
    // BeginFrame came in between.
    Input::SetKey(InputKey::Back, false);
    Input::SetKey(InputKey::Back, true);
    EXPECT_TRUE(Input::GetBackKeyDown());
}

TEST_F(InputTest, PointersAreTrackedPerIdAndStrayEventsDropped) {
    EXPECT_TRUE(Input::PushPointer({PointerPhase::Down, 0, {10, 10}, 0}));
    EXPECT_TRUE(Input::PushPointer({PointerPhase::Down, 1, {50, 50}, 0}));
    EXPECT_FALSE(Input::PushPointer({PointerPhase::Down, 0, {11, 11}, 0})); // already down
    EXPECT_FALSE(Input::PushPointer({PointerPhase::Move, 2, {1, 1}, 0}));   // never pressed
    EXPECT_EQ(Input::pointersDown(), 2);
    EXPECT_TRUE(Input::PushPointer({PointerPhase::Move, 1, {60, 50}, 0}));
    EXPECT_TRUE(Input::PushPointer({PointerPhase::Up, 0, {10, 10}, 0}));
    EXPECT_TRUE(Input::PushPointer({PointerPhase::Cancel, 1, {0, 0}, 0}));
    // The cancel already ended pointer 1, so a late release for it is refused just like one for a
    // pointer that was never pressed.
    EXPECT_FALSE(Input::PushPointer({PointerPhase::Up, 1, {0, 0}, 0}));
    EXPECT_EQ(Input::pointersDown(), 0);
    // Of the eight events pushed, the three refused ones leave no trace. The accepted ones keep
    // their order: two downs, the move at index 2, the up and the cancel.
    ASSERT_EQ(Input::pointerEvents().size(), 5u);
    EXPECT_EQ(Input::pointerEvents()[2].phase, PointerPhase::Move);
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerEvents().empty());
}

} // namespace
