/*
 * Rasterises simple shapes and text into a picture by signed distance: each call hands the painter
 * a function that tells how far a pixel is from the shape, negative inside. World positions pass
 * through ToPixels, which scales them and turns the vertical axis over; the functions ending in Px
 * take their sizes in pixels. Text is laid out by the platform and filled glyph by glyph from the
 * font's distance atlas. Calls paint over each other in order until WritePng saves the result.
 */
#include "MapPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sprites/Sdf.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/window/Screenshot.h"

namespace Sdf = Platform::Sdf;

namespace {

// Rounded up so that a fraction of a pixel isn't cut off: 100.3 units at scale 4 with a margin of
// 70 make 541.2, so 542 pixels.
int Pixels(float world, float scale, float margin) { return int(std::ceil(world * scale + 2.0f * margin)); }

// The atlas's distance at (u, v), 0..1 with the outline at 0.5, filtered.
float Sample(const Platform::FontAtlasImage& a, float u, float v) {
    // Texel centres lie at half steps, hence the 0.5: in an atlas 4 wide, u = 0.5 gives 1.5,
    // halfway between texels 1 and 2. The clamp holds positions near the border on the outermost
    // texel.
    const float x = std::clamp(u * float(a.width) - 0.5f, 0.0f, float(a.width - 1));
    const float y = std::clamp(v * float(a.height) - 0.5f, 0.0f, float(a.height - 1));
    // The neighbour is limited too, as on the last column or row x0 + 1 or y0 + 1 would read
    // outside the atlas.
    const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, a.width - 1), y1 = std::min(y0 + 1, a.height - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    const auto at = [&](int px, int py) { return float(a.pixels[size_t(py) * size_t(a.width) + size_t(px)]) / 255.0f; };
    return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}

} // namespace

// The header adds to the height only; ToPixels then moves the map down by the same amount.
MapPainter::MapPainter(glm::vec2 worldMin, glm::vec2 worldMax, float scale, float margin, float header)
    : m_painter(Pixels(worldMax.x - worldMin.x, scale, margin), Pixels(worldMax.y - worldMin.y, scale, margin) + int(header)),
      m_font(Platform::Font::Default()), m_min(worldMin), m_max(worldMax), m_scale(scale), m_margin(margin),
      m_header(header) {}

glm::vec2 MapPainter::ToPixels(glm::vec2 world) const {
    // World y grows upwards and picture y downwards, so y is measured from the top of the bounds.
    // With bounds (0, 0) to (100, 50), scale 4, margin 70 and header 64, the point (0, 50) lands
    // on (70, 134) and (0, 0) on (70, 334).
    return {(world.x - m_min.x) * m_scale + m_margin, m_header + (m_max.y - world.y) * m_scale + m_margin};
}

void MapPainter::Background(glm::vec4 color) {
    // Every pixel counts as deep inside the shape, so the whole picture is filled. It has to come
    // before anything else is drawn.
    m_painter.Fill([](glm::vec2) { return -1e9f; }, color);
}

void MapPainter::Segment(glm::vec2 a, glm::vec2 b, float half, glm::vec4 color) {
    SegmentPx(ToPixels(a), ToPixels(b), half * m_scale, color);
}

void MapPainter::SegmentPx(glm::vec2 a, glm::vec2 b, float halfPx, glm::vec4 color) {
    // Ends that nearly coincide give no direction to draw along, so a disc of the same half width
    // takes the segment's place.
    if (glm::length(b - a) < 1e-3f) {
        m_painter.Fill([&](glm::vec2 p) { return Sdf::Circle(p, a, halfPx); }, color);
        return;
    }
    m_painter.Fill([&](glm::vec2 p) { return Sdf::Segment(p, a, b, halfPx); }, color);
}

void MapPainter::DiscPx(glm::vec2 centre, float radiusPx, glm::vec4 color) {
    // The centre is a world position but the radius is in pixels, unlike SegmentPx, where the ends
    // are pixels too.
    m_painter.Fill([&](glm::vec2 p) { return Sdf::Circle(p, ToPixels(centre), radiusPx); }, color);
}

void MapPainter::DiamondPx(glm::vec2 centre, float radiusPx, glm::vec4 color) {
    const glm::vec2 c = ToPixels(centre);
    const glm::vec2 points[] = {c + glm::vec2(0, -radiusPx), c + glm::vec2(radiusPx, 0), c + glm::vec2(0, radiusPx),
                                c + glm::vec2(-radiusPx, 0)};
    m_painter.Fill([&](glm::vec2 p) { return Sdf::Polygon(p, points); }, color);
}

float MapPainter::TextWidthPx(const std::string& text, float sizePx) const {
    return Platform::TextLayout::LineWidth(*m_font, text, sizePx);
}

void MapPainter::TextPx(const std::string& text, glm::vec2 pixel, float sizePx, glm::vec4 color, bool alignRight,
                        glm::vec4 outline) {
    if (alignRight) pixel.x -= TextWidthPx(text, sizePx);
    // The outline is the same text grown by 14% of its size, drawn first so that the letters lie
    // on top of it. A fully transparent outline is skipped.
    if (outline.a > 0.0f) Glyphs(text, pixel, sizePx, outline, 0.14f * sizePx);
    Glyphs(text, pixel, sizePx, color, 0.0f);
}

void MapPainter::Glyphs(const std::string& text, glm::vec2 pixel, float sizePx, glm::vec4 color, float grow) {
    // Without a usable font the text is left out and the rest of the picture is still drawn.
    if (m_font->empty()) return;
    Platform::TextLayoutSettings settings;
    settings.size = sizePx;
    settings.alignment = Platform::TextAnchor::MiddleLeft;
    settings.x = pixel.x;
    settings.y = -pixel.y; // the layout's y goes up
    const Platform::TextLayoutResult layout = Platform::TextLayout::Build(*m_font, text, settings);
    const Platform::FontAtlasImage& atlas = m_font->atlas();
    const float toPixels = sizePx / atlas.emSize;
    for (const Platform::GlyphQuad& q : layout.quads) {
        // Back to the picture's downward y: the quad's upper edge y1 becomes the smaller value, so
        // lo stays the top left corner.
        const glm::vec2 lo(q.x0, -q.y1), hi(q.x1, -q.y0);
        m_painter.Fill(
            [&](glm::vec2 p) {
                const float box = Sdf::Box(p, lo, hi);
                // Outside the quad there is nothing to sample. Adding half the atlas's range, the
                // largest distance it can express, joins on to the value that an empty texel gives
                // at the quad's edge.
                if (box > 0.0f) return box + atlas.distanceRange * toPixels * 0.5f - grow;
                const float fx = (p.x - q.x0) / (q.x1 - q.x0), fy = (-p.y - q.y0) / (q.y1 - q.y0);
                const float d = Sample(atlas, q.u0 + fx * (q.u1 - q.u0), q.v0 + fy * (q.v1 - q.v0));
                // The atlas is above 0.5 inside the glyph, so the sign is turned. With a range of
                // 8 at a quarter size, a sample of 0.75 means 0.5 px inside; grow then moves the
                // outline outwards.
                return -(d - 0.5f) * atlas.distanceRange * toPixels - grow;
            },
            color);
    }
}

void MapPainter::Label(const std::string& text, glm::vec2 world, glm::vec2 direction, float offsetPx, float sizePx,
                       glm::vec4 color) {
    // The picture's y goes down where the world's z goes up.
    glm::vec2 d(direction.x, -direction.y);
    // A direction without length can't be normalised, so the label goes to the right.
    d = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec2(1, 0);
    const glm::vec2 at = ToPixels(world) + d * offsetPx;
    const float width = TextWidthPx(text, sizePx);
    // Left of the point: the text ends there; in between, it is centred on it.
    const float shift = d.x < -0.3f ? -width : d.x > 0.3f ? 0.0f : -0.5f * width;
    TextPx(text, {at.x + shift, at.y}, sizePx, color);
}

bool MapPainter::WritePng(const std::string& path, std::string& error) const {
    std::vector<uint8_t> rgba(size_t(width()) * size_t(height()) * 4);
    // Bottom row first, as the writer takes it.
    const std::ptrdiff_t stride = std::ptrdiff_t(width()) * 4;
    // Starting at the last row with a negative stride turns the picture over: of three rows, row 0
    // goes to offset 2 × stride and row 2 to the start of the buffer.
    m_painter.Write(rgba.data() + (height() - 1) * stride, -stride);
    return Platform::Screenshot::WritePng(path, width(), height(), rgba, error);
}
