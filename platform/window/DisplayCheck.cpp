/*
 * Decides from environment variables and the name of SDL's video driver whether a real display is
 * there to open a window on.
 */
#include "platform/window/DisplayCheck.h"

#include <string_view>

namespace Platform {
namespace {
// A variable that is set but empty counts as unset.
bool IsSet(const std::function<const char*(const char*)>& environment, const char* name) {
    const char* value = environment(name);
    return value && *value;
}
} // namespace

bool HasDisplay(const std::function<const char*(const char*)>& environment) {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    return IsSet(environment, "SDL_VIDEODRIVER") || IsSet(environment, "DISPLAY") ||
           IsSet(environment, "WAYLAND_DISPLAY");
#else
    (void)environment;
    return true;
#endif
}

// A null driver name, which SDL gives before video is started, yields false.
bool IsUnrequestedOffscreen(const char* videoDriver, const std::function<const char*(const char*)>& environment) {
    return videoDriver && std::string_view(videoDriver) == "offscreen" && !IsSet(environment, "SDL_VIDEODRIVER");
}

} // namespace Platform
