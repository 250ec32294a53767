/*
 * Lays out a string inside its rectangle, measures the size it would like, and emits one textured
 * quad per laid-out glyph. Setters mark what they invalidate through Changed, and the work is put
 * off until layout, preferredWidth or preferredHeight is asked for. The glyph layout and the
 * preferred size are cached separately: the first depends on the rectangle, the second on the
 * text's own settings and, when wrapped, the box width. Populate and CaretAt both read the cached
 * layout, so the caret matches the drawn glyphs.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/text/Font.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {
namespace {
// Headroom added when quads are reserved: a text of size 20 reserves room for at least 28.
constexpr size_t kSpareGlyphs = 8;
constexpr size_t kLines = 4; // a label's lines, wrapped
} // namespace

Text::Text() = default;
Text::~Text() = default;

const std::shared_ptr<const Font>& Text::fontPtr() const {
    // The default font is fetched on first use, so setting a null font means going back to the
    // default.
    if (!m_font) m_font = Font::Default();
    return m_font;
}

const Font& Text::font() const { return *fontPtr(); }

// Pass false when the preferred size cannot change. Alignment and the best-fit settings qualify,
// because the preferred size is measured at m_fontSize without them.
void Text::Changed(bool affectsSize) {
    m_layoutDirty = true;
    SetVerticesDirty();
    if (affectsSize) {
        m_preferredDirty = true;
        SetLayoutDirty();
    }
}

void Text::text(std::string value) {
    if (value == m_text) return;
    m_text = std::move(value);
    // Room for the layout now, as the screen is made: a text shown later, on a screen already
    // up, is laid out without allocating.
    if (m_layout.quads.capacity() < m_text.size()) m_layout.quads.reserve(m_text.size() + kSpareGlyphs);
    if (m_layout.lines.capacity() < kLines) m_layout.lines.reserve(kLines);
    Changed(true);
}

void Text::font(std::shared_ptr<const Font> value) {
    m_font = std::move(value);
    Changed(true);
}

void Text::fontSize(int value) {
    value = std::max(value, 1);
    if (value == m_fontSize) return;
    m_fontSize = value;
    Changed(true);
}

void Text::alignment(TextAnchor value) {
    m_alignment = value;
    Changed(false);
}

void Text::lineSpacing(float value) {
    m_lineSpacing = value;
    Changed(true);
}

void Text::wrap(bool value) {
    m_wrap = value;
    Changed(true);
}

void Text::resizeTextForBestFit(bool value) {
    m_bestFit = value;
    Changed(false);
}

void Text::resizeTextMinSize(int value) {
    m_minSize = std::max(value, 1);
    Changed(false);
}

void Text::resizeTextMaxSize(int value) {
    m_maxSize = std::max(value, 1);
    Changed(false);
}

void Text::outlineColor(const Color& value) {
    m_outlineColor = value;
    // Glyph positions do not depend on the outline, so the layout stays valid and only the
    // vertices are rebuilt.
    SetVerticesDirty();
}

void Text::outlineWidth(float value) {
    m_outlineWidth = std::max(value, 0.0f);
    SetVerticesDirty();
}

const TextLayoutResult& Text::layout() {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect();
    // Comparing the rectangle catches moves of the pivot and resizes, which call no setter of this
    // class.
    if (!m_layoutDirty && r == m_layoutRect) return m_layout;
    TextLayoutSettings s;
    s.size = float(m_fontSize);
    s.alignment = m_alignment;
    s.x = r.x;
    s.y = r.y;
    s.width = r.width;
    s.height = r.height;
    s.wrap = m_wrap;
    s.lineSpacing = m_lineSpacing;
    s.bestFit = m_bestFit;
    // Keeps the range ordered: a minimum of 40 with a maximum of 20 becomes 20 to 20.
    s.minSize = float(std::min(m_minSize, m_maxSize));
    s.maxSize = float(m_maxSize);
    // Room for a few more glyphs than the text has: a counter gaining a digit allocates nothing.
    if (m_layout.quads.capacity() < m_text.size()) m_layout.quads.reserve(m_text.size() + kSpareGlyphs);
    TextLayout::Build(font(), m_text, s, m_layout);
    m_layoutRect = r;
    m_layoutDirty = false;
    return m_layout;
}

float Text::preferredWidth() const {
    if (m_preferredDirty) {
        TextLayout::PreferredSize(font(), m_text, float(m_fontSize), m_preferredWidth, m_unwrappedHeight, m_lineSpacing);
        // No box width that reaches the comparison in preferredHeight is negative, so -1 forces
        // the wrapped height to be measured again.
        m_preferredAtWidth = -1.0f;
        m_preferredDirty = false;
    }
    return m_preferredWidth;
}

float Text::preferredHeight() const {
    // Must come first: this call also refreshes m_unwrappedHeight and drops a stale wrapped
    // height.
    const float width = preferredWidth();
    const RectTransform* rt = rectTransform();
    const float boxWidth = rt ? rt->rect().width : 0.0f;
    if (!m_wrap || boxWidth <= 0.0f || width <= boxWidth) return m_unwrappedHeight;
    if (m_preferredAtWidth != boxWidth) {
        const int lines = TextLayout::LineCount(font(), m_text, float(m_fontSize), boxWidth);
        m_preferredHeight = TextLayout::BlockHeight(font(), lines, float(m_fontSize), m_lineSpacing);
        m_preferredAtWidth = boxWidth;
    }
    return m_preferredHeight;
}

CaretPlacement Text::CaretAt(size_t index) {
    const TextLayoutResult& l = layout();
    const Font& f = font();
    CaretPlacement caret;
    caret.ascent = f.ascent() * l.size;
    caret.descent = f.descent() * l.size;
    if (l.lines.empty()) return caret;
    index = std::min(index, m_text.size());
    const TextLine* line = &l.lines.front();
    // Picks the last line starting at or before index. With lines beginning at 0 and 6, index 5
    // stays on the first and index 6 goes to the start of the second.
    for (const TextLine& candidate : l.lines)
        if (candidate.begin <= index) line = &candidate;
    // If even the first line begins after index, this makes the measured span empty instead of
    // letting index - begin wrap around.
    const size_t begin = std::min(line->begin, index);
    caret.x = line->x + TextLayout::LineWidth(f, std::string_view(m_text).substr(begin, index - begin), l.size);
    caret.baseline = line->baseline;
    return caret;
}

void Text::Populate(DrawList& list, const DrawState& state) {
    const TextLayoutResult& l = layout();
    if (l.quads.empty()) return;
    Color fill = drawColor();
    fill.a *= state.alpha;
    Color outline = m_outlineColor;
    // The outline fades with the text: alphas of 0.5 for the outline, the draw colour and the
    // state give 0.125.
    outline.a *= drawColor().a * state.alpha;
    const bool outlined = m_outlineWidth > 0.0f && outline.a > 0.0f;
    if (fill.a <= 0.0f && !outlined) return;
    const Font& f = font();
    DrawCommand& command = list.Begin(this, DrawKind::Text, state.clip, state.sortingOrder);
    command.font = fontPtr();
    command.pixelsPerEm = l.size * state.pixelScale;
    if (outlined) {
        command.outlineColor = outline;
        // The cap is applied in local units before scaling to pixels: a width of 3 with a font
        // limit of 0.1 at size 20 is cut to 2, then a pixelScale of 2 makes it 4.
        command.outlineWidth = std::min(m_outlineWidth, f.maxOutlineWidth() * l.size) * state.pixelScale;
    }
    // Corners run lower-left, upper-left, upper-right, lower-right when y1 is above y0; v is
    // paired the other way round, y0 with v1.
    for (const GlyphQuad& q : l.quads)
        list.Add(state.toScreen, {glm::vec2(q.x0, q.y0), {q.x0, q.y1}, {q.x1, q.y1}, {q.x1, q.y0}},
                 {glm::vec2(q.u0, q.v1), {q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}}, fill);
    list.End();
}

} // namespace Platform::UI
