#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Application.h"

namespace Platform {

struct WindowOptions {
    int width = 540; // window size in screen points; portrait by default
    int height = 960;
    std::string title = Application::productName();
    bool resizable = true;
    bool highDpi = true;
    int msaaSamples = 4; // 0 or 1: no multisampling
    // Pause the game when the window loses focus (it always pauses when minimised).
    bool pauseOnFocusLoss = true;
    bool hidden = false;

    // "WxH" (for example "540x960"), each side 64 to 8192; nullopt for anything else.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);
};

} // namespace Platform
