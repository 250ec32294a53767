#pragma once

namespace Platform {
class Transform;
}

namespace Brindo {
namespace InputControllers {
class SlideArea;
}
namespace Scene::MainScene::UI {
class GamePanel;
}

// The in-game display over the ride, a full-screen panel under `canvas` that takes no
// presses but its home button's, so `slideArea` below it steers (and a touch there puts
// the hints away): the top rows (home, keys, level, coins; the level gauge; the player
// against the rival), the fever gauge at the left, the play hint at the bottom and the
// finisher hint in the middle. It feeds itself from the ride and makes fever burn.
// How far down from the top of the canvas its top rows reach, in reference units: the picture
// is clear below it (but for the fever gauge at the left edge).
inline constexpr float kGamePanelTopRowsDepth = 500.0f;

Scene::MainScene::UI::GamePanel* BuildGamePanel(Platform::Transform* canvas, InputControllers::SlideArea* slideArea);

} // namespace Brindo
