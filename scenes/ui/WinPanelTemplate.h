#pragma once
namespace Platform {
class Transform;
}
namespace Brindo::Scene::MainScene::UI {
class WinPanel;
}

namespace Brindo {

// The win panel in the game's look, a full-screen panel under `canvas`: a dark veil over the
// finish, turning rays behind the "LEVEL N" ribbon and "COMPLETE!", three stars popping in
// one after the other, the coins earned counting up, the item gauge (the item's icon, the
// bar with its percentage, "UNLOCKED!" and a burst when full), the five-fold collect (video
// icon, "x5" tag) or the plain collect, and the later "NO THANKS"; confetti at the show and
// a shower of sparks at the collect.
class WinPanelTemplate {
public:
    static Scene::MainScene::UI::WinPanel* Build(Platform::Transform* canvas);
};

} // namespace Brindo
