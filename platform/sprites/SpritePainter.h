#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// A small RGBA canvas that fills signed-distance shapes with one-pixel anti-aliasing.
// Coordinates are pixels, y down; shapes are sampled at pixel centres. Colours are
// straight-alpha RGBA in 0..1; the canvas composites premultiplied.
// Shapes given to Fill must not change faster than the distance to them (exact
// distances and their unions, cuts and strokes qualify): blocks far from the edge are
// decided from one sample.
class SpritePainter {
public:
    SpritePainter(int width, int height)
        : m_width(width), m_height(height), m_pixels(std::size_t(width) * height), m_fringe(m_pixels.size()) {}

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Paints `color` where sdf(p) < 0.
    template <class Shape>
    void Fill(const Shape& sdf, glm::vec4 color) {
        FillWith(sdf, [&](glm::vec2) { return color; });
    }

    // Paints paint(p) where sdf(p) < 0 (gradients, per-pixel colour).
    template <class Shape, class Paint>
    void FillWith(const Shape& sdf, const Paint& paint) {
        FillRegion(sdf, paint, 0, 0, m_width, m_height);
    }

    // Paints `color` fading out across `softness` pixels each side of the edge.
    template <class Shape>
    void FillSoft(const Shape& sdf, glm::vec4 color, float softness) {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const float t = std::clamp((sdf(glm::vec2(x + 0.5f, y + 0.5f)) + softness) / (2 * softness), 0.0f, 1.0f);
                const float s = 1 - t * t * (3 - 2 * t);
                const std::size_t i = std::size_t(y) * m_width + x;
                if (s > 0) Blend(i, color, s * s);
                else Fringe(i, color);
            }
        }
    }

    // Straight-alpha RGBA8, canvas row y at out + y * stride (bytes; negative to write
    // bottom-up). Transparent texels next to a shape carry its colour, so filtering
    // pulls in no dark fringes.
    void Write(std::uint8_t* out, std::ptrdiff_t stride) const;

private:
    static constexpr float kFringe = 2.5f;  // how far outside a shape its colour is kept

    // Decides a whole block from the distance at its centre when the edge is out of
    // reach; otherwise splits it into quarters, down to single pixels.
    template <class Shape, class Paint>
    void FillRegion(const Shape& sdf, const Paint& paint, int x0, int y0, int w, int h) {
        if (w <= 0 || h <= 0) return;
        const glm::vec2 centre(x0 + 0.5f * w, y0 + 0.5f * h);
        const float d = sdf(centre);
        if (w == 1 && h == 1) {
            const std::size_t i = std::size_t(y0) * m_width + x0;
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) Blend(i, paint(centre), coverage);
            else if (d < kFringe) Fringe(i, paint(centre));
            return;
        }
        // Pixel centres lie within this distance of the block's centre.
        const float reach = 0.5f * glm::length(glm::vec2(w - 1, h - 1));
        if (d > reach + kFringe) return;
        if (d < -(reach + 0.5f)) {
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x) Blend(std::size_t(y) * m_width + x, paint(glm::vec2(x + 0.5f, y + 0.5f)), 1);
            return;
        }
        const int hw = (w + 1) / 2, hh = (h + 1) / 2;
        FillRegion(sdf, paint, x0, y0, hw, hh);
        FillRegion(sdf, paint, x0 + hw, y0, w - hw, hh);
        FillRegion(sdf, paint, x0, y0 + hh, hw, h - hh);
        FillRegion(sdf, paint, x0 + hw, y0 + hh, w - hw, h - hh);
    }

    void Blend(std::size_t i, glm::vec4 c, float coverage) {
        const float a = c.a * coverage;
        m_pixels[i] = glm::vec4(glm::vec3(c) * a, a) + m_pixels[i] * (1 - a);
    }
    void Fringe(std::size_t i, glm::vec4 c) {
        if (m_fringe[i].a == 0) m_fringe[i] = glm::vec4(glm::vec3(c), 1);
    }

    int m_width;
    int m_height;
    std::vector<glm::vec4> m_pixels;  // premultiplied
    std::vector<glm::vec4> m_fringe;  // colour for transparent texels; alpha 1 once set
};

}  // namespace Platform
