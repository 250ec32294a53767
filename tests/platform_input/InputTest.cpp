/*
 * Checks how raw input becomes per-frame input. Keys, pad axes, pointers and text are fed at any
 * time, and take effect together at the next BeginFrame, which replaces the previous frame's
 * events. Most tests call BeginFrame themselves; the last one lets a HeadlessApp drive the frames
 * and reads the input from a behaviour's Update. Input is static, so its state is shared by all
 * tests in the process and has to be cleared between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

namespace {

// Reset runs on both sides of each test, so keys or pointers left held can't leak in or out.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// Turns events into one line in queue order, such as "down0 move0 'a'", so that a single
// comparison covers kind, order and pointer id. Positions are left out and need their own check.
std::string Describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        if (!out.empty()) out += " ";
        switch (e.kind) {
        case InputEvent::Kind::Pointer: {
            // Indexed by the phase's numeric value, so the order here must match the enum's.
            static const char* const kPhases[] = {"down", "move", "up", "cancel"};
            out += kPhases[int(e.pointer.phase)] + std::to_string(e.pointer.pointerId);
            break;
        }
        case InputEvent::Kind::Text: out += "'" + e.text + "'"; break;
        case InputEvent::Kind::EditKey: out += "key" + std::to_string(int(e.key)); break;
        }
    }
    return out;
}

TEST_F(InputTest, KeysMakeRawAxesAndWinOverThePad) {
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Input::SetPadAxes(0.6f, -0.4f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.4f);
    Input::SetKey(InputKey::Left, true);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.6f); // not before the next frame
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    Input::SetKey(InputKey::Right, true); // both held: they cancel, and still win over the pad
    Input::BeginFrame();
    // Left and Right held together add up to nothing, and the axis reads the pad's 0.6.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.6f);
    Input::SetKey(InputKey::Left, false);
    Input::SetKey(InputKey::Up, true);
    Input::SetPadAxes(3.0f, 0.0f); // clamped
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    Input::SetKey(InputKey::Right, false);
    Input::BeginFrame();
    // With no horizontal key held the pad shows through again, its 3.0 limited to 1.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Log::Capture log;
    // An unknown axis reads as zero and is named in the log.
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_TRUE(log.Contains("Jump"));
}

TEST_F(InputTest, BackKeyIsDownForOneFrame) {
    Input::SetKey(InputKey::Back, true);
    EXPECT_FALSE(Input::GetBackKeyDown());
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKey(InputKey::Back));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetBackKeyDown()); // still held, no longer new
    EXPECT_TRUE(Input::GetKey(InputKey::Back));
    // Only a change from up to down counts as a press, so this adds none.
    Input::SetKey(InputKey::Back, true); // a repeat of the held key
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetBackKeyDown());
    // Pressed and let go between two frames: still one frame down.
    Input::SetKey(InputKey::Back, false);
    Input::SetKey(InputKey::Back, true);
    Input::SetKey(InputKey::Back, false);
    Input::BeginFrame();
    // The press is remembered apart from the held state: the key counts as down for this frame
    // although it is already up again.
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_FALSE(Input::GetKey(InputKey::Back));
    EXPECT_TRUE(Input::GetKeyDown(InputKey::Back));
    EXPECT_FALSE(Input::GetKeyDown(InputKey::Submit));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(InputTest, PointersAreTrackedPerIdAndStrayEventsDropped) {
    Input::PointerDown(0, {10, 10});
    Input::PointerDown(1, {50, 50});
    Input::PointerDown(0, {11, 11});   // already down
    Input::PointerMove(2, {1, 1});     // never pressed
    Input::PointerMove(1, {60, 50});
    Input::PointerMove(Input::kMouse, {5, 5}); // the mouse, not pressed
    Input::PushText("hé");
    Input::PointerUp(0, {10, 10});
    Input::PushEditKey(EditKey::Backspace);
    // Nothing is visible before BeginFrame, however much has been fed.
    EXPECT_TRUE(Input::events().empty());
    Input::BeginFrame();
    // The second press of 0, the move of 2 and the mouse move are gone; the rest keep the order
    // they were fed in, across all kinds.
    EXPECT_EQ(Describe(Input::events()), "down0 down1 move1 'hé' up0 key0");
    EXPECT_EQ(Input::pointersDown(), 1);
    glm::vec2 at{0.0f};
    EXPECT_FALSE(Input::GetPointer(0, at));
    ASSERT_TRUE(Input::GetPointer(1, at));
    // The position is that of the last move, not of the press at (50, 50).
    EXPECT_EQ(at, glm::vec2(60, 50));

    Input::PointerCancel(1);
    Input::PointerUp(1, {0, 0}); // gone with the cancel
    Input::PointerDown(0, {20, 20}); // a new press of a lifted pointer
    Input::BeginFrame();
    EXPECT_EQ(Describe(Input::events()), "cancel1 down0");
    EXPECT_EQ(Input::pointersDown(), 1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::events().empty());
}

// Ten fingers pressed and moved in one frame, more than any frame before: no allocation.
TEST_F(InputTest, ABusyFrameAllocatesNothing) {
    // Only the Input calls run inside the counted lambda. Room for ten pointers and their twenty
    // events must therefore exist before the first press.
    const size_t allocations = TestSupport::AllocationsDuring([] {
        for (int finger = 0; finger < 10; ++finger) {
            Input::PointerDown(finger, {10.0f * float(finger), 10.0f});
            Input::PointerMove(finger, {10.0f * float(finger), 20.0f});
        }
        Input::BeginFrame();
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(Input::events().size(), 20u);
    EXPECT_EQ(Input::pointersDown(), 10);
}

TEST_F(InputTest, AFloodBetweenTwoFramesKeepsTheNewestEvents) {
    Log::Capture log;
    // The texts are numbered from 0, so when ten too many are fed, "0" to "9" are dropped and "10"
    // is the oldest left.
    for (size_t i = 0; i < Input::kMaxPending + 10; ++i) Input::PushText(std::to_string(i));
    Input::BeginFrame();
    ASSERT_EQ(Input::events().size(), Input::kMaxPending);
    EXPECT_EQ(Input::events().front().text, "10");
    EXPECT_TRUE(log.Contains("too many events"));
}

// Writes down, in each Update, the input of the frame; feeds a press in its first one.
class Reader : public Behaviour {
public:
    std::vector<std::string> frames;
    bool feed = false;
    void Update() override {
        frames.push_back(Describe(Input::events()) + (Input::GetBackKeyDown() ? " back" : ""));
        // Fed after this frame's events were noted down; clearing the flag below keeps it to a
        // single press.
        if (feed) Input::PointerDown(7, {1, 1});
        feed = false;
    }
};

// Four frames run: the first sees nothing, the second the press and back key fed between steps,
// the third the press fed during the second's Update, and the fourth nothing.
TEST(InputFrames, WhatIsFedCountsFromTheNextFrameForTheWholeFrame) {
    std::vector<std::string> frames;
    {
        HeadlessApp app;
        Reader* reader = GameObject::Create("Reader")->AddComponent<Reader>();
        app.Step();
        Input::PointerDown(0, {1, 1});
        Input::SetKey(InputKey::Back, true);
        reader->feed = true; // fed during an update: the frame after
        app.Step(3);
        // Copied out now, because the reader doesn't outlive the app.
        frames = reader->frames;
        // Pointers 0 and 7 were never lifted, so they still count as down although their events
        // have passed.
        EXPECT_EQ(Input::pointersDown(), 2);
        EXPECT_TRUE(Input::GetKey(InputKey::Back));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"", "down0 back", "down7", ""}));
    // The engine took its input with it.
    EXPECT_EQ(Input::pointersDown(), 0);
    // This test doesn't use the fixture, so the clearing seen here comes from the app's end, not
    // from a Reset.
    EXPECT_FALSE(Input::GetKey(InputKey::Back));
}

} // namespace
