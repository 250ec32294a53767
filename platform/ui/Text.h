#pragma once
#include <memory>
#include <string>

#include "platform/text/TextAnchor.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"

namespace Platform {
class Font;
}

namespace Platform::UI {

// Where a caret stands, in the text's local units.
struct CaretPlacement {
    float x = 0.0f;
    float baseline = 0.0f;
    float ascent = 0.0f;   // above the baseline
    float descent = 0.0f;  // below it (negative)
};

// A string drawn in the rectangle with a signed-distance font: size, alignment, colour,
// an optional outline, wrapping and best fit. Lines that do not fit still draw.
class Text : public Graphic, public ILayoutElement {
public:
    Text();
    ~Text() override;

    const std::string& text() const { return m_text; }
    void text(std::string value);
    // The game's font unless set (nullptr goes back to it).
    const Font& font() const;
    const std::shared_ptr<const Font>& fontPtr() const;
    void font(std::shared_ptr<const Font> value);
    int fontSize() const { return m_fontSize; }
    void fontSize(int value);
    TextAnchor alignment() const { return m_alignment; }
    void alignment(TextAnchor value);
    float lineSpacing() const { return m_lineSpacing; }
    void lineSpacing(float value);
    // Break lines to stay within the width.
    bool wrap() const { return m_wrap; }
    void wrap(bool value);
    // Pick the largest whole size between the two that fits the rectangle.
    bool resizeTextForBestFit() const { return m_bestFit; }
    void resizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return m_minSize; }
    void resizeTextMinSize(int value);
    int resizeTextMaxSize() const { return m_maxSize; }
    void resizeTextMaxSize(int value);

    const Color& outlineColor() const { return m_outlineColor; }
    void outlineColor(const Color& value);
    // Local units around each glyph; 0 for none.
    float outlineWidth() const { return m_outlineWidth; }
    void outlineWidth(float value);

    // Lines and glyph quads for the current rectangle (local units).
    const TextLayoutResult& layout();
    // The size drawn (after best fit).
    float drawnFontSize() { return layout().size; }
    // Width on one line at fontSize; height at the current width when wrapping.
    float preferredWidth() const;
    float preferredHeight() const;
    // Caret before byte `index` of the text.
    CaretPlacement CaretAt(size_t index);

    void Populate(DrawList& list, const DrawState& state) override;

    float minSize(int) const override { return 0.0f; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }
    float flexibleSize(int) const override { return -1.0f; }

private:
    void Changed(bool affectsSize);

    std::string m_text;
    mutable std::shared_ptr<const Font> m_font;
    int m_fontSize = 40;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1.0f;
    bool m_wrap = true;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;
    Color m_outlineColor = Color::black;
    float m_outlineWidth = 0.0f;

    TextLayoutResult m_layout;
    bool m_layoutDirty = true;
    Rect m_layoutRect;
    mutable bool m_preferredDirty = true;
    mutable float m_preferredWidth = 0.0f, m_preferredHeight = 0.0f, m_preferredAtWidth = -1.0f;
    mutable float m_unwrappedHeight = 0.0f;
};

} // namespace Platform::UI
