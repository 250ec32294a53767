#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// A text drawn in the world on its object's local XY plane (x right, y up, facing -z),
// anchored on the object's origin by its alignment, or turned to face each camera that
// draws it. Sizes are world units per em; the outline width is a fraction of the em,
// limited by what the font's atlas can draw.
class TextLabel3D : public Component {
public:
    TextLabel3D();

    const std::string& text() const { return m_text; }
    void text(std::string value);
    float size() const { return m_size; }
    void size(float value);
    const Color& color() const { return m_color; }
    void color(const Color& value);
    const Color& outlineColor() const { return m_outlineColor; }
    void outlineColor(const Color& value);
    float outlineWidth() const { return m_outlineWidth; }
    void outlineWidth(float value);
    TextAnchor alignment() const { return m_alignment; }
    void alignment(TextAnchor value);
    float lineSpacing() const { return m_lineSpacing; }
    void lineSpacing(float value);
    // Wraps lines at this width (world units); 0 keeps the text's own lines.
    float wrapWidth() const { return m_wrapWidth; }
    void wrapWidth(float value);
    // Drawn shrunk (about its anchor) to fit: never wider than `maxWidth` local units, and
    // never taking more than `maxViewShare` of the width and height of the view that draws
    // it (a label near the camera stays its readable size instead of filling the picture).
    // 0 leaves that bound off.
    float maxWidth() const { return m_maxWidth; }
    void maxWidth(float value);
    const glm::vec2& maxViewShare() const { return m_maxViewShare; }
    void maxViewShare(const glm::vec2& value);
    // Drawn upright facing the camera (never mirrored), at the object's place and scale.
    bool faceCamera() const { return m_faceCamera; }
    void faceCamera(bool value) { m_faceCamera = value; }
    // Among the things drawn see-through, lower orders go first, so higher ones lie over
    // them whatever their distance (0 unless set; everything else draws at 0).
    int sortingOrder() const { return m_sortingOrder; }
    void sortingOrder(int value) { m_sortingOrder = value; }
    const std::shared_ptr<const Font>& font() const { return m_font; }
    // nullptr goes back to the default font.
    void font(std::shared_ptr<const Font> value);

    // Lines and glyph quads in local units, worked out when first asked after a change.
    const TextLayoutResult& layout() const;
    float width() const { return layout().width; }
    float height() const { return layout().height; }
    // Local rectangle around the quads (min x, min y, max x, max y); zeros when empty.
    glm::vec4 localBounds() const;
    // Changes with every edit, so a renderer can tell when to rebuild.
    std::uint64_t version() const { return m_version; }

private:
    void Changed(bool relayout);

    std::string m_text;
    float m_size = 1;
    Color m_color = Color::white;
    Color m_outlineColor = Color::black;
    float m_outlineWidth = 0;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    float m_lineSpacing = 1;
    float m_wrapWidth = 0;
    bool m_faceCamera = false;
    float m_maxWidth = 0;
    glm::vec2 m_maxViewShare{0.0f};
    int m_sortingOrder = 0;
    std::shared_ptr<const Font> m_font;
    std::uint64_t m_version = 1;
    mutable TextLayoutResult m_layout;
    mutable bool m_layoutDirty = true;
};

}  // namespace Platform
