/*
 * Keeps the drawing buffer in step with the canvas's box and maps page points into it. ToPixels
 * uses the box and size stored by the last Fit, so Fit has to run first.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// The canvas's box in the page, in CSS pixels.
EM_JS(void, sb_canvas_box, (const char* selector, double* box), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const r = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 1, height : 1};
    HEAPF64[box >> 3] = r.left;
    HEAPF64[(box >> 3) + 1] = r.top;
    HEAPF64[(box >> 3) + 2] = r.width;
    HEAPF64[(box >> 3) + 3] = r.height;
});

} // namespace

bool WebCanvas::Fit() {
    double box[4] = {0.0, 0.0, 1.0, 1.0};
    sb_canvas_box(kSelector, box);
    m_left = box[0];
    m_top = box[1];
    // At least 1, so ToPixels never divides by zero.
    m_cssWidth = std::max(box[2], 1.0);
    m_cssHeight = std::max(box[3], 1.0);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const glm::ivec2 size(std::max(1, int(std::lround(m_cssWidth * ratio))),
                          std::max(1, int(std::lround(m_cssHeight * ratio))));
    // The box is already stored, so a canvas that only moved still maps correctly. Setting the
    // element's size clears its picture, hence not when unchanged.
    if (size == m_size) return false;
    m_size = size;
    emscripten_set_canvas_element_size(kSelector, size.x, size.y);
    return true;
}

glm::vec2 WebCanvas::ToPixels(double clientX, double clientY) const {
    const double sx = double(m_size.x) / m_cssWidth, sy = double(m_size.y) / m_cssHeight;
    // With top 100, CSS height 400 and buffer height 800, clientY 150 gives 800 - 50 * 2 = 700.
    return {float((clientX - m_left) * sx), float(double(m_size.y) - (clientY - m_top) * sy)};
}

} // namespace Platform
