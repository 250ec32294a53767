#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/sprites/SpritePainter.h"

namespace Platform {
class Font;
}

// A picture of the ground seen from above: world x to the right, world z up the picture, at
// `scale` pixels per world unit with a margin around the given world bounds. Shapes are
// given in world units (x, z); text sizes and strokes marked "px" in pixels.
class MapPainter {
public:
    MapPainter(glm::vec2 worldMin, glm::vec2 worldMax, float scale, float margin, float header);

    int width() const { return m_painter.width(); }
    int height() const { return m_painter.height(); }
    float scale() const { return m_scale; }
    glm::vec2 ToPixels(glm::vec2 world) const;

    void Background(glm::vec4 color);
    // A stroke from a to b of half-thickness `half` world units.
    void Segment(glm::vec2 a, glm::vec2 b, float half, glm::vec4 color);
    // The same in pixels (lines that keep their thickness at any scale).
    void SegmentPx(glm::vec2 a, glm::vec2 b, float halfPx, glm::vec4 color);
    void DiscPx(glm::vec2 centre, float radiusPx, glm::vec4 color);
    void DiamondPx(glm::vec2 centre, float radiusPx, glm::vec4 color);
    // Text in pixels of the picture (y down), its left end at `pixel.x` and its middle at
    // `pixel.y`; `alignRight` ends it there instead. An outline keeps it readable on anything.
    void TextPx(const std::string& text, glm::vec2 pixel, float sizePx, glm::vec4 color, bool alignRight = false,
                glm::vec4 outline = {0.05f, 0.06f, 0.09f, 0.9f});
    float TextWidthPx(const std::string& text, float sizePx) const;
    // Text beside a world point, pushed `offsetPx` pixels along `direction` (a world direction).
    void Label(const std::string& text, glm::vec2 world, glm::vec2 direction, float offsetPx, float sizePx,
               glm::vec4 color);

    // False with the reason in `error` when the file can't be written.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    void Glyphs(const std::string& text, glm::vec2 pixel, float sizePx, glm::vec4 color, float grow);

    Platform::SpritePainter m_painter;
    std::shared_ptr<const Platform::Font> m_font;
    glm::vec2 m_min, m_max;
    float m_scale, m_margin, m_header;
};
