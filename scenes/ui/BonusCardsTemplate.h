#pragma once
namespace Platform {
class Transform;
}
namespace Brindo::Scene::MainScene::UI {
class BonusCardsPanel;
}

namespace Brindo {

// The bonus cards in the game's look, a full-screen panel under `canvas`: "PICK A CARD!" on a
// banner that unrolls, three bouncing face-down cards with a star on their backs; faces for an
// item (its icon on gold), a small sum (a coin) and a big one (a pile of coins); the dark veil
// that takes the touches while a card is zoomed, the "GET" and auto-equip buttons under it,
// the free reveals as reward offers under each card, "CONTINUE", and bursts on every gain.
class BonusCardsTemplate {
public:
    static Scene::MainScene::UI::BonusCardsPanel* Build(Platform::Transform* canvas);
};

} // namespace Brindo
