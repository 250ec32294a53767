/*
 * Synthetic SDL events go into SDL's queue, PumpEvents lets the window translate them, and the
 * tests read the outcome from Input, Screen, the engine or a recording behaviour. Each test gets
 * its own hidden window and headless engine, while Input and Screen are static state that teardown
 * puts back. Fed starts an input frame before it reads, so the input tests push, pump and then
 * call Fed, in that order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/camera/Screen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/render/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/window/Window.h"

using namespace Platform;

namespace {

// Keeps the argument of each pause callback in order, so a test can check both the sequence and
// that no call was repeated.
struct PauseRecorder : Behaviour {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// A hidden window on SDL's offscreen driver, fed with synthetic events.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a value already in the environment, so another driver can be chosen
        // from outside. It has to be set before Open, as SDL picks its driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "0", 0); // no driver threads left for the leak checker to trip on
        WindowOptions options;
        options.width = 200;
        options.height = 400;
        options.hidden = true;
        options.msaaSamples = 0;
        // GTEST_SKIP returns from SetUp here, so recorder stays null and the test body doesn't
        // run; TearDown still does.
        if (!window.Open(options)) GTEST_SKIP() << window.error();
        Input::Reset();
        recorder = GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
        app.Step();
    }
    void TearDown() override {
        window.Close();
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }

    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Pumps at once, unlike Key, Mouse and Finger, which only queue so that several events can be
    // handled by one pump.
    void WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.sdlWindow());
        e.window.event = Uint8(id);
        Push(e);
        window.PumpEvents();
    }
    // Only the scancode is filled in and the keycode stays zero, so the window has to map keys by
    // their physical position.
    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window.sdlWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        Push(e);
    }
    // Motion and button data share one union in SDL_Event, so the coordinates must go into the
    // member that matches the type.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // Finger positions are fractions of the window from 0 to 1 with y downwards, where Mouse takes
    // window units.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // What the window fed since the last call, as the next frame gets it.
    std::vector<InputEvent> Fed() {
        // A new frame replaces the list of the one before, so a second call gives only what was
        // fed in between.
        Input::BeginFrame();
        return Input::events();
    }
    static void ExpectPointer(const InputEvent& e, PointerPhase phase, int id) {
        EXPECT_EQ(e.kind, InputEvent::Kind::Pointer);
        EXPECT_EQ(e.pointer.phase, phase);
        EXPECT_EQ(e.pointer.pointerId, id);
    }

    Window window;
    HeadlessApp app;
    PauseRecorder* recorder = nullptr;
};

// Being minimised and lacking focus are two separate reasons to pause, and the pause ends when
// neither is left. Four events therefore give just two callbacks.
TEST_F(WindowEventsTest, MinimisingOrLosingFocusPausesUntilBack) {
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window.paused());
    EXPECT_TRUE(app.engine().applicationPaused());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); // already paused: no second call
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(app.engine().applicationPaused()); // still unfocused
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(window.paused());
    EXPECT_FALSE(app.engine().applicationPaused());
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
}

TEST_F(WindowEventsTest, ClosingTheWindowQuitsTheApplication) {
    EXPECT_FALSE(app.engine().quitRequested());
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(app.engine().quitRequested());
    EXPECT_TRUE(window.closeRequested());
}

TEST_F(WindowEventsTest, ScreenAndRendererFollowTheDrawable) {
    EXPECT_EQ(Screen::width(), window.drawableSize().x);
    EXPECT_EQ(Screen::height(), window.drawableSize().y);
    // SDL queues its own events for this resize, so none is made by hand; the pump carries the new
    // size to Screen and the renderer.
    SDL_SetWindowSize(window.sdlWindow(), 300, 500);
    window.PumpEvents();
    EXPECT_EQ(window.size(), glm::ivec2(300, 500));
    EXPECT_EQ(Screen::width(), window.drawableSize().x);
    EXPECT_EQ(Screen::height(), window.drawableSize().y);
    EXPECT_EQ(app.engine().GetModule<RenderSystem>().surfaceSize(), window.drawableSize());
}

TEST_F(WindowEventsTest, MouseAndFingersReachTheInterfaceInScreenPixels) {
    const glm::vec2 d = window.drawableSize();
    Mouse(SDL_MOUSEMOTION, 5, 5); // not pressed: no event
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEMOTION, 30, 20);
    Mouse(SDL_MOUSEBUTTONUP, 30, 20);
    Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 99, 0.75f, 0.5f);
    Finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    window.PumpEvents();
    const auto events = Fed();
    // Seven events were pushed and the unpressed motion is dropped, which leaves six. The indexing
    // below depends on this being an ASSERT.
    ASSERT_EQ(events.size(), 6u);
    ExpectPointer(events[0], PointerPhase::Down, Input::kMouse);
    // Scales window units to drawable pixels. If both are 200 by 400 the scale is 1, and the press
    // at (10, 20) is expected at (10.5, 379.5): the pixel's centre, with y flipped.
    const float sx = d.x / window.size().x, sy = d.y / window.size().y;
    EXPECT_NEAR(events[0].pointer.position.x, 10.5f * sx, 1e-3);
    EXPECT_NEAR(events[0].pointer.position.y, d.y - 20.5f * sy, 1e-3); // y up from the bottom
    ExpectPointer(events[1], PointerPhase::Move, Input::kMouse);
    ExpectPointer(events[2], PointerPhase::Up, Input::kMouse);
    ExpectPointer(events[3], PointerPhase::Down, 0); // fingers get small ids in the order they touch
    ExpectPointer(events[4], PointerPhase::Down, 1);
    EXPECT_NEAR(events[3].pointer.position.y, 0.75f * d.y, 1e-3);
    ExpectPointer(events[5], PointerPhase::Up, 0);
    // The mouse button and finger 77 are up again, so only finger 99, with id 1, is still held.
    EXPECT_EQ(Input::pointersDown(), 1);
    // Losing focus lets go of what is still held.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    const auto cancelled = Fed();
    ASSERT_EQ(cancelled.size(), 1u);
    ExpectPointer(cancelled[0], PointerPhase::Cancel, 1);
    EXPECT_EQ(Input::pointersDown(), 0);
}

TEST_F(WindowEventsTest, KeysBecomeAxesBackKeyAndEditKeys) {
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_ESCAPE, true);
    window.PumpEvents();
    // Called for the input frame it starts; the events themselves aren't needed.
    Fed();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(Input::GetBackKeyDown());
    Key(SDL_SCANCODE_A, false);
    Key(SDL_SCANCODE_UP, true);
    Key(SDL_SCANCODE_BACKSPACE, true);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "b");
    Push(text);
    window.PumpEvents();
    const auto events = Fed();
    // Escape was never released, yet the answer is now false: the back key counts only in the
    // frame of its press.
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    ASSERT_EQ(events.size(), 2u); // the up arrow edits nothing
    EXPECT_EQ(events[0].kind, InputEvent::Kind::EditKey);
    EXPECT_EQ(events[0].key, EditKey::Backspace);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Text);
    EXPECT_EQ(events[1].text, "b");
}

} // namespace
