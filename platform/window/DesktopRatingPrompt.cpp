#include "platform/window/DesktopRatingPrompt.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace Platform {

// SDL starts the system's opener (xdg-open on Linux) directly, without a shell, with the
// address as its one argument; the address is an http(s) one, so it can't pass for an option.
void DesktopRatingPrompt::OpenAddress(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0)
        Log::Warning("Rating prompt - the browser didn't open " + address + ": " + SDL_GetError());
    else
        Log::Info("Rating prompt - opens " + address);
}

} // namespace Platform
