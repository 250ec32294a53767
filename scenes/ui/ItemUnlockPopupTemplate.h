#pragma once
namespace Platform {
class Transform;
}
namespace Brindo::Scene::MainScene::UI {
class ItemUnlockPopup;
}

namespace Brindo {

// The gift popup in the game's look, a full-screen child of `parent` (a screen canvas):
// the veil, a window that pops in with an overshoot, the titles "DAILY GIFT" (the one-time
// offer) and "NEW ITEM!", rays behind the gift, the item's icon or the coins with their
// amount, the auto-equip check box, and the claim buttons ("CLAIM", or the reward-offer
// "CLAIM" with its video icon); sparkles when it opens and a burst when claimed.
class ItemUnlockPopupTemplate {
public:
    static Scene::MainScene::UI::ItemUnlockPopup* Build(Platform::Transform* parent);
};

} // namespace Brindo
