#pragma once
#include <memory>

#include "platform/camera/RenderTarget.h"
#include "platform/mesh/Texture.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

// A whole texture (or a part of it) drawn over the rectangle: a texture made in code, or
// a render target showing a camera's picture (the target wins when both are set).
// Plain white with neither.
class RawImage : public Graphic {
public:
    const TexturePtr& texture() const { return m_texture; }
    void texture(TexturePtr value);
    const RenderTargetPtr& renderTarget() const { return m_target; }
    void renderTarget(RenderTargetPtr value);
    // The part shown, as fractions of the picture with (0, 0) at its lower-left corner.
    const Rect& uvRect() const { return m_uvRect; }
    void uvRect(const Rect& value);

    void Populate(DrawList& list, const DrawState& state) override;

private:
    TexturePtr m_texture;
    RenderTargetPtr m_target;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Platform::UI
