/*
 * Owns the SDL window with its OpenGL context and translates SDL's events into the engine's input,
 * size and pause state. PumpEvents takes events from the queue and Handle sorts them: window
 * events change the size or the pause flags, keys, text and pointers go to Input, and what is left
 * goes to the game pads. UpdatePause combines the flags and tells the engine only when the result
 * changes. s_current allows one open window at a time, and Close undoes what Open set up.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/camera/Screen.h"
#include "platform/render/DriverAllocations.h"
#include "platform/render/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/window/DisplayCheck.h"

namespace Platform {
namespace {

// Keys that edit text. Arrows and Return are also in KeyOf, so one press can reach both a text
// field and the game. On false, key is left unset.
bool EditKeyOf(SDL_Scancode code, EditKey& key) {
    switch (code) {
    case SDL_SCANCODE_BACKSPACE: key = EditKey::Backspace; return true;
    case SDL_SCANCODE_DELETE: key = EditKey::Delete; return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: key = EditKey::Return; return true;
    case SDL_SCANCODE_LEFT: key = EditKey::Left; return true;
    case SDL_SCANCODE_RIGHT: key = EditKey::Right; return true;
    case SDL_SCANCODE_HOME: key = EditKey::Home; return true;
    case SDL_SCANCODE_END: key = EditKey::End; return true;
    default: return false;
    }
}

// Scancodes name places on the keyboard, so W, A, S and D stay together on layouts that print
// other letters there.
bool KeyOf(SDL_Scancode code, InputKey& key) {
    switch (code) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A: key = InputKey::Left; return true;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D: key = InputKey::Right; return true;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W: key = InputKey::Up; return true;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S: key = InputKey::Down; return true;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: key = InputKey::Back; return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: key = InputKey::Submit; return true;
    case SDL_SCANCODE_F3: key = InputKey::Overlay; return true;
    case SDL_SCANCODE_F5: key = InputKey::Reload; return true;
    default: return false;
    }
}

// SDL reads these when it creates the window and the context, so they have to be set before each
// attempt; the reset clears those of the attempt before.
void SetGlAttributes(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

} // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options) {
    // An open window is kept as it is and the new options are ignored.
    if (m_window) return true;
    if (s_current) {
        m_error = "a window is already open";
        return false;
    }
    m_options = options;
    DriverAllocations driver;
    // The hints are set before video starts. The two touch hints stop SDL from making mouse events
    // out of touches and the reverse, which would report one press twice.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Quit signals are the game's own (ProcessSignals), handled as a quit either way.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = std::string("can't start video: ") + SDL_GetError();
        return false;
    }
    // SDL can fall back to this driver by itself, and the game would then run in a window nobody
    // sees.
    if (IsUnrequestedOffscreen(SDL_GetCurrentVideoDriver(), std::getenv)) {
        m_error = "no display could be opened (DISPLAY or WAYLAND_DISPLAY names none that answers)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // The game can be played without pads, so this failure is only logged.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("No game pads: ") + SDL_GetError());

    Uint32 flags = SDL_WINDOW_OPENGL | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Ask for multisampling first; take a plain framebuffer when that is refused.
    for (int samples : {options.msaaSamples, 0}) {
        SetGlAttributes(samples);
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
        if (m_window) m_context = SDL_GL_CreateContext(m_window);
        if (m_context) break;
        // The pixel format belongs to the window, so a new attempt needs a new window too.
        if (m_window) SDL_DestroyWindow(m_window);
        m_window = nullptr;
        // With msaaSamples at 4 the loop tries 4, then 0; with 0 or 1 the first attempt was
        // already plain and isn't repeated.
        if (samples <= 1) break;
    }
    if (!m_window || !m_context) {
        // The message is read before the subsystems shut down, which could replace SDL's error.
        m_error = std::string("can't open an OpenGL 3.3 window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // Asks what the driver really gave, which may differ from the request.
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    m_samples = samples;
    s_current = this;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        m_refreshRate = mode.refresh_rate;
    // The engine may not exist yet; DesktopLoop::Attach hands the size to the renderer later.
    UpdateSizes();
    ApplySwapInterval(Time::vSyncCount());
    m_gamepads.OpenAll();
    SDL_StartTextInput();
    const Uint32 state = SDL_GetWindowFlags(m_window);
    m_unfocused = false; // a new window counts as focused until told otherwise
    // A window hidden on request doesn't count as hidden, or it would start out paused and never
    // draw a frame.
    m_hidden = (state & SDL_WINDOW_HIDDEN) != 0 && !options.hidden;
    m_minimized = (state & SDL_WINDOW_MINIMIZED) != 0;
    return true;
}

void Window::Close() {
    if (!m_window) return;
    DriverAllocations driver;
    // Teardown runs inward out: input is released first, the pads close before their subsystem,
    // and the context goes before its window.
    ReleaseAllInput();
    m_gamepads.CloseAll();
    SDL_StopTextInput();
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
    if (s_current == this) s_current = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::ApplySwapInterval(int vSyncCount) {
    if (!m_window || vSyncCount == m_swapInterval) return;
    // Stored before the call, so a refused setting isn't tried and logged again at each pump. A
    // vSyncCount of 2 still sets a swap interval of 1.
    m_swapInterval = vSyncCount;
    // Several refreshes per frame are paced by the frame pacer; the swap waits for one.
    if (SDL_GL_SetSwapInterval(vSyncCount > 0 ? 1 : 0) != 0 && vSyncCount > 0)
        Log::Debug("Vertical sync unavailable; frames are paced by the clock");
}

void Window::Swap() {
    DriverAllocations driver;
    if (m_window) SDL_GL_SwapWindow(m_window);
}

// The window size is in the system's units and the drawable size in pixels; on a high-DPI screen
// 800x600 may be 1600x1200 pixels. Screen and the renderer get pixels.
void Window::UpdateSizes() {
    SDL_GetWindowSize(m_window, &m_size.x, &m_size.y);
    SDL_GL_GetDrawableSize(m_window, &m_drawable.x, &m_drawable.y);
    Screen::SetSize(m_drawable.x, m_drawable.y);
    if (Engine::exists()) Engine::Current().GetModule<RenderSystem>().SetSurfaceSize(m_drawable.x, m_drawable.y);
}

bool Window::paused() const {
    return m_minimized || m_hidden || m_background || (m_options.pauseOnFocusLoss && m_unfocused);
}

void Window::UpdatePause() {
    const bool now = paused();
    if (now == m_pausedSent) return;
    m_pausedSent = now;
    // Released before the engine hears of the pause, and again not at all on resuming.
    if (now) ReleaseAllInput();
    if (Engine::exists()) Engine::Current().SetApplicationPaused(now);
}

void Window::ReleaseAllInput() {
    // Nothing stays held while the window can't see the release.
    const double t = Time::realtimeSinceStartupAsDouble();
    // Cancel rather than Up, so that losing the window isn't reported as a finished tap. The
    // position is only a filler.
    if (m_mouseDown) Input::PushPointer({PointerPhase::Cancel, PointerEvent::kMouse, glm::vec2(0.0f), t});
    for (const int id : m_fingers.held()) Input::PushPointer({PointerPhase::Cancel, id, glm::vec2(0.0f), t});
    m_mouseDown = false;
    // Cleared after the loop above, which still walks the held ids.
    m_fingers.Clear();
    for (int k = 0; k < int(InputKey::Count); ++k) Input::SetKey(InputKey(k), false);
}

// Scales to drawable pixels, takes the middle of the mouse's unit and turns y upward. With 800x600
// shown as 1600x1200, the mouse at (10, 20) gives x = 10.5 * 2 = 21 and y = 1200 - 20.5 * 2 =
// 1159. A size of 0 uses a scale of 1.
glm::vec2 Window::MouseToPixels(int x, int y) const {
    const float sx = m_size.x > 0 ? float(m_drawable.x) / float(m_size.x) : 1.0f;
    const float sy = m_size.y > 0 ? float(m_drawable.y) / float(m_size.y) : 1.0f;
    return {(float(x) + 0.5f) * sx, float(m_drawable.y) - (float(y) + 0.5f) * sy};
}

void Window::PumpEvents(int waitMilliseconds) {
    if (!m_window) return;
    SDL_Event event;
    // X11 and the driver allocate while answering; what the events do is ours.
    auto next = [&](int wait) {
        DriverAllocations driver;
        return wait > 0 ? SDL_WaitEventTimeout(&event, wait) != 0 : SDL_PollEvent(&event) != 0;
    };
    // Only the first event is waited for; the rest of the queue is then emptied without waiting.
    if (waitMilliseconds > 0 && next(waitMilliseconds)) Handle(event);
    while (next(0)) Handle(event);
    // Polled after the queue is empty, so pads just plugged in or removed are taken into account.
    m_gamepads.UpdateAxes();
    ApplySwapInterval(Time::vSyncCount());
}

void Window::HandleWindowEvent(const SDL_Event& e) {
    // Events of another SDL window must not change this one's state.
    if (e.window.windowID != SDL_GetWindowID(m_window)) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        m_closeRequested = true;
        Application::Quit();
        break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSizes(); break;
    case SDL_WINDOWEVENT_MINIMIZED: m_minimized = true; break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: m_minimized = false; break;
    case SDL_WINDOWEVENT_HIDDEN: m_hidden = true; break;
    case SDL_WINDOWEVENT_SHOWN: m_hidden = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: m_unfocused = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: m_unfocused = false; break;
    default: break;
    }
    // Runs after every event of this window; one that leaves the pause state alone sends nothing.
    UpdatePause();
}

void Window::Handle(const SDL_Event& e) {
    const double t = Time::realtimeSinceStartupAsDouble();
    switch (e.type) {
    case SDL_QUIT:
        m_closeRequested = true;
        Application::Quit();
        break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        // SDL sends a "will" and a "did" event for each change; the second finds the flag already
        // set and has no further effect.
        m_background = true;
        UpdatePause();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        m_background = false;
        UpdatePause();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        EditKey edit;
        // Key repeats count here, so holding Backspace goes on deleting; the game keys below skip
        // them.
        if (e.type == SDL_KEYDOWN && EditKeyOf(e.key.keysym.scancode, edit)) Input::PushEditKey(edit);
        InputKey key;
        if (!e.key.repeat && KeyOf(e.key.keysym.scancode, key)) Input::SetKey(key, e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Also drops the late release of a button that ReleaseAllInput has already cancelled.
        if (down == m_mouseDown) break;
        m_mouseDown = down;
        Input::PushPointer({down ? PointerPhase::Down : PointerPhase::Up, PointerEvent::kMouse,
                            MouseToPixels(e.button.x, e.button.y), t});
        break;
    }
    case SDL_MOUSEMOTION:
        // The mouse is followed only while its button is held; hovering sends nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
        Input::PushPointer({PointerPhase::Move, PointerEvent::kMouse, MouseToPixels(e.motion.x, e.motion.y), t});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = e.type == SDL_FINGERDOWN;
        const auto finger = static_cast<long long>(e.tfinger.fingerId);
        const int id = m_fingers.Find(finger, down);
        // A finger without an id is ignored.
        if (id < 0) break;
        // SDL gives fingers as shares of the window from 0 to 1 with y downward: (0.25, 0.25) on
        // 1600x1200 becomes (400, 900).
        const glm::vec2 p(e.tfinger.x * float(m_drawable.x), (1.0f - e.tfinger.y) * float(m_drawable.y));
        const PointerPhase phase = down ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        Input::PushPointer({phase, id, p, t});
        // The finger's id is given back only after the Up event that carries it has been pushed.
        if (phase == PointerPhase::Up) m_fingers.Release(finger);
        break;
    }
    default: m_gamepads.Handle(e); break;
    }
}

} // namespace Platform
