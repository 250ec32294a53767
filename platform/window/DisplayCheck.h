#pragma once
#include <functional>

namespace Platform {

// Whether a window can be shown: on X11 and Wayland systems a display is named by DISPLAY
// or WAYLAND_DISPLAY, unless SDL_VIDEODRIVER asks for a driver itself (offscreen, kmsdrm,
// ...). Elsewhere there is always one. `environment` reads a variable, nullptr when unset.
bool HasDisplay(const std::function<const char*(const char*)>& environment);

// Without a display SDL opens its offscreen driver's invisible window, unless asked to.
bool IsUnrequestedOffscreen(const char* videoDriver, const std::function<const char*(const char*)>& environment);

} // namespace Platform
