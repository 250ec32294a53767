#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/window/Gamepads.h"
#include "platform/input/FingerIds.h"
#include "platform/input/PointerEvent.h"
#include "platform/window/WindowOptions.h"

struct SDL_Window;
union SDL_Event;

namespace Platform {

// The desktop window: SDL2 with an OpenGL 3.3 core context, its events and input.
// One at a time (Window::current()). PumpEvents() feeds Input (mouse, fingers, keys,
// text, pads) and pauses or resumes the
// engine as the window is minimised, hidden or loses focus; closing it quits the
// application through Application::Quit().
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static Window* current() { return s_current; }

    // Opens the window and makes its context current; false with error() set.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return m_window != nullptr; }
    const std::string& error() const { return m_error; }
    const WindowOptions& options() const { return m_options; }

    // Size in screen points, and of the drawable in pixels (larger on high-DPI screens).
    glm::ivec2 size() const { return m_size; }
    glm::ivec2 drawableSize() const { return m_drawable; }
    int msaaSamples() const { return m_samples; }
    int refreshRate() const { return m_refreshRate; }
    // Vertical sync as Time::vSyncCount() asks (0 off, 1 every refresh, ...).
    void ApplySwapInterval(int vSyncCount);
    void Swap();

    // Handles every waiting event; `waitMilliseconds` > 0 first waits that long for one.
    void PumpEvents(int waitMilliseconds = 0);
    // Minimised, hidden, in the background, or unfocused (when that pauses).
    bool paused() const;
    // The window was closed before an engine was there to quit.
    bool closeRequested() const { return m_closeRequested; }

    Gamepads& gamepads() { return m_gamepads; }
    SDL_Window* sdlWindow() const { return m_window; }

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateSizes();
    void UpdatePause();
    void ReleaseAllInput();
    glm::vec2 MouseToPixels(int x, int y) const;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    WindowOptions m_options;
    std::string m_error;
    glm::ivec2 m_size{0}, m_drawable{0};
    int m_samples = 0;
    int m_refreshRate = 60;
    int m_swapInterval = -100;
    bool m_minimized = false, m_hidden = false, m_background = false, m_unfocused = false;
    bool m_pausedSent = false;
    bool m_closeRequested = false;
    bool m_mouseDown = false;
    FingerIds m_fingers;
    Gamepads m_gamepads;
    static inline Window* s_current = nullptr;
};

} // namespace Platform
