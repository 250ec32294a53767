#pragma once
#include "platform/camera/RenderTarget.h"

namespace Platform {
class Transform;
}
namespace Brindo {
class ShopPreviewContainer;
}
namespace Brindo::Scene::MainScene::UI {
class ShopPanel;
}

namespace Brindo {

// The shop in the game's look, a full-screen panel under `canvas` that covers the menu: the
// home button and the title at the top; the preview of `stage` (drawn into `preview`) in a
// rounded frame, which turns under the finger; the category tabs; the row of free
// reward-offer items beside the row of VIP items; the grid of the others; the page arrows
// around the page dots; the random unlock with its price and the free-coins offer.
class ShopPanelTemplate {
public:
    static Scene::MainScene::UI::ShopPanel* Build(Platform::Transform* canvas, ShopPreviewContainer* stage,
                                                  Platform::RenderTargetPtr preview);
};

} // namespace Brindo
