/*
 * Turns the premultiplied float canvas into straight-alpha bytes, dividing each colour by its
 * alpha and giving fully transparent texels the fringe colour, or white where none was kept.
 */
#include "platform/sprites/SpritePainter.h"

namespace Platform {

void SpritePainter::Write(std::uint8_t* out, std::ptrdiff_t stride) const {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = out + y * stride;
        for (int x = 0; x < m_width; ++x) {
            const std::size_t i = std::size_t(y) * m_width + x;
            const glm::vec4 p = m_pixels[i];
            const std::uint8_t alpha = byte(p.a);
            glm::vec3 c(1);
            // Testing the rounded byte means alphas under about 0.002 skip the division, as zero
            // does.
            if (alpha > 0) c = glm::vec3(p) / p.a;
            else if (m_fringe[i].a > 0) c = glm::vec3(m_fringe[i]);
            row[4 * x + 0] = byte(c.r);
            row[4 * x + 1] = byte(c.g);
            row[4 * x + 2] = byte(c.b);
            row[4 * x + 3] = alpha;
        }
    }
}

}  // namespace Platform
