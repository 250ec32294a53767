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
    // Samples of the window's own framebuffer (0 or 1: none). The renderer multisamples a
    // picture of its own as the quality allows, so the window needs none.
    int msaaSamples = 0;
    // The renderer's quality step: -1 follows the measured frame times, 0 (full) to
    // RenderQuality::kLowest holds that step.
    int quality = -1;
    // The step followed starts from, and is kept in, the preferences (of the data folder set).
    bool keepQuality = false;
    // Pause the game when the window loses focus (it always pauses when minimised).
    bool pauseOnFocusLoss = true;
    bool hidden = false;

    // "WxH" (for example "540x960"), each side 64 to 8192; nullopt for anything else.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);
};

} // namespace Platform
