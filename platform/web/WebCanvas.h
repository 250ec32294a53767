#pragma once
#include <string>

#include <glm/glm.hpp>

namespace Platform {

// The page's canvas: its place in the page in CSS pixels and its drawing buffer in device
// pixels (CSS size times the device pixel ratio, up to kMaxPixelRatio).
class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";
    static constexpr double kMaxPixelRatio = 3.0;

    // Reads the canvas's CSS box and sets its drawing buffer to match; true when the
    // buffer's size changed.
    bool Fit();
    glm::ivec2 size() const { return m_size; }
    // A point in the page (client CSS pixels) in canvas pixels, origin at the bottom left.
    glm::vec2 ToPixels(double clientX, double clientY) const;

private:
    double m_left = 0.0, m_top = 0.0, m_cssWidth = 1.0, m_cssHeight = 1.0;
    glm::ivec2 m_size{0};
};

} // namespace Platform
