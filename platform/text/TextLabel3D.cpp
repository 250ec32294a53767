/*
 * Holds a text label's settings and lays the text out only when the result is asked for. Setters
 * clean the value, return early if nothing changed, and otherwise raise the version; those that
 * affect glyph positions also mark the layout stale. layout() rebuilds a stale layout from the
 * current settings and caches it, and localBounds() goes through it.
 */
#include "platform/text/TextLabel3D.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
constexpr size_t kSpareGlyphs = 8;
constexpr size_t kLines = 4; // a label's lines, wrapped
} // namespace

TextLabel3D::TextLabel3D() : m_font(Font::Default()) {}

// Colour, outline width and size limits pass false: the version still rises, but the cached layout
// stays valid.
void TextLabel3D::Changed(bool relayout) {
    ++m_version;
    if (relayout) m_layoutDirty = true;
}

void TextLabel3D::text(std::string value) {
    if (value == m_text) return;
    m_text = std::move(value);
    // Room for the layout now, as the label is made: it is laid out only once it is near,
    // in the middle of a ride, where nothing should allocate.
    if (m_layout.quads.capacity() < m_text.size()) m_layout.quads.reserve(m_text.size() + kSpareGlyphs);
    if (m_layout.lines.capacity() < kLines) m_layout.lines.reserve(kLines);
    Changed(true);
}

void TextLabel3D::size(float value) {
    // Non-finite input becomes 0 before the comparison; a stored NaN would never equal itself and
    // would count as a change each time.
    value = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
    if (value == m_size) return;
    m_size = value;
    Changed(true);
}

void TextLabel3D::color(const Color& value) {
    if (value == m_color) return;
    m_color = value;
    Changed(false);
}

void TextLabel3D::outlineColor(const Color& value) {
    if (value == m_outlineColor) return;
    m_outlineColor = value;
    Changed(false);
}

void TextLabel3D::outlineWidth(float value) {
    // Limited to what the current font's atlas can show.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, m_font->maxOutlineWidth()) : 0.0f;
    if (value == m_outlineWidth) return;
    m_outlineWidth = value;
    Changed(false);
}

void TextLabel3D::alignment(TextAnchor value) {
    if (value == m_alignment) return;
    m_alignment = value;
    Changed(true);
}

void TextLabel3D::lineSpacing(float value) {
    // Non-finite spacing is ignored rather than set to 0, and negative values are kept.
    if (!std::isfinite(value) || value == m_lineSpacing) return;
    m_lineSpacing = value;
    Changed(true);
}

void TextLabel3D::wrapWidth(float value) {
    value = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
    if (value == m_wrapWidth) return;
    m_wrapWidth = value;
    Changed(true);
}

void TextLabel3D::maxWidth(float value) {
    value = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
    if (value == m_maxWidth) return;
    m_maxWidth = value;
    Changed(false);
}

void TextLabel3D::maxViewShare(const glm::vec2& value) {
    const glm::vec2 share(std::isfinite(value.x) ? std::max(value.x, 0.0f) : 0.0f,
                          std::isfinite(value.y) ? std::max(value.y, 0.0f) : 0.0f);
    if (share == m_maxViewShare) return;
    m_maxViewShare = share;
    Changed(false);
}

void TextLabel3D::font(std::shared_ptr<const Font> value) {
    if (!value) value = Font::Default();
    if (value == m_font) return;
    m_font = std::move(value);
    // The new font may allow less outline than the old one. A width cut here does not grow back
    // with a later font.
    m_outlineWidth = std::min(m_outlineWidth, m_font->maxOutlineWidth());
    Changed(true);
}

// The reference is to the cached member, so a later call after a change rewrites what it refers
// to.
const TextLayoutResult& TextLabel3D::layout() const {
    if (m_layoutDirty) {
        TextLayoutSettings settings;
        settings.size = m_size;
        settings.alignment = m_alignment;
        settings.lineSpacing = m_lineSpacing;
        // A box as wide as the wrap width, centred on the origin like an unwrapped label.
        settings.wrap = m_wrapWidth > 0;
        settings.width = m_wrapWidth;
        // The alignment point lands on x = 0: a wrap width of 4 starts at 0 for left, -2 for
        // centre and -4 for right.
        settings.x = -HorizontalFactor(m_alignment) * m_wrapWidth;
        TextLayout::Build(*m_font, m_text, settings, m_layout);
        m_layoutDirty = false;
    }
    return m_layout;
}

// Returned as left, bottom, right, top from the smallest and largest quad corners; a label with no
// quads gives all zeros.
glm::vec4 TextLabel3D::localBounds() const {
    const TextLayoutResult& l = layout();
    if (l.quads.empty()) return glm::vec4(0);
    glm::vec4 b(l.quads[0].x0, l.quads[0].y0, l.quads[0].x1, l.quads[0].y1);
    for (const GlyphQuad& q : l.quads) b = glm::vec4(std::min(b.x, q.x0), std::min(b.y, q.y0), std::max(b.z, q.x1), std::max(b.w, q.y1));
    return b;
}

}  // namespace Platform
