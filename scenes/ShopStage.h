#pragma once
#include "platform/camera/RenderTarget.h"

namespace Platform {
class ParticleSystem;
}

namespace Brindo {

class GameAssets;
class ShopPreviewContainer;

// The shop preview's stage, far below the level and on the layer of its own camera: the
// character on its turntable, one stand with a turntable per category for the items not
// worn, a camera placement per category, and the camera drawing the stage into its target.
// Built switched off; the shop switches it on while it shows.
class ShopStage {
public:
    static constexpr int kLayer = 20;  // named ShopPanel::kShopLayerName
    static constexpr int kPreviewSide = 640;
    static constexpr float kStandSpacing = 60.0f;  // each stand alone in its picture
    static constexpr float kCamTweenDuration = 0.5f;

    struct Parts {
        ShopPreviewContainer* container = nullptr;
        Platform::RenderTargetPtr picture;
        Platform::ParticleSystem* equipEffect = nullptr;
    };
    static Parts Build(const GameAssets& assets);
};

} // namespace Brindo
