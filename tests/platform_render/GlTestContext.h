#pragma once
// An OpenGL context for tests: SDL's offscreen driver (Mesa's software renderer) unless
// the environment picks another. Opened once per test program.
#include <cstdlib>
#include <string>

#include "platform/window/Window.h"

namespace RenderTest {

inline Platform::Window* GlWindow(int width = 360, int height = 640) {
    static Platform::Window window;
    static bool tried = false;
    if (!tried) {
        tried = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Software rasterising on this thread: no driver threads still running while the
        // leak checker stops the process at exit (it can crash on them).
        setenv("LP_NUM_THREADS", "0", 0);
        Platform::WindowOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.resizable = false;
        options.msaaSamples = 0;
        options.pauseOnFocusLoss = false;
        if (!window.Open(options)) return nullptr;
    }
    return window.isOpen() ? &window : nullptr;
}

} // namespace RenderTest

