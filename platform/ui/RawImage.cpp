/*
 * Draws one textured quad over the rectangle, with setters that mark the graphic for redrawing.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void RawImage::texture(TexturePtr value) {
    m_texture = std::move(value);
    SetVerticesDirty();
}

void RawImage::renderTarget(RenderTargetPtr value) {
    m_target = std::move(value);
    SetVerticesDirty();
}

void RawImage::uvRect(const Rect& value) {
    m_uvRect = value;
    SetVerticesDirty();
}

void RawImage::Populate(DrawList& list, const DrawState& state) {
    Color c = drawColor();
    c.a *= state.alpha;
    // A fully transparent image adds no command to the list.
    if (c.a <= 0.0f) return;
    const Rect r = rectTransform()->rect();
    // Textures and render targets both count rows from the bottom.
    const float u0 = m_uvRect.xMin(), u1 = m_uvRect.xMax(), v0 = m_uvRect.yMin(), v1 = m_uvRect.yMax();
    DrawCommand& command = list.Begin(this, DrawKind::Sprite, state.clip, state.sortingOrder);
    // The command gets one source; with neither set, its texture is a null pointer.
    if (m_target)
        command.renderTarget = m_target;
    else
        command.texture = m_texture;
    // Corners run lower-left, upper-left, upper-right, lower-right, and the texture coordinates
    // must keep that order or the picture would be twisted.
    list.Add(state.toScreen, {glm::vec2(r.xMin(), r.yMin()), {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}},
             {glm::vec2(u0, v0), {u0, v1}, {u1, v1}, {u1, v0}}, c);
    list.End();
}

} // namespace Platform::UI
