#pragma once

namespace Platform {
class Transform;
}

namespace Brindo {
namespace Scene::MainScene::UI {
class GamePanel;
}

// The in-game display over the ride, a full-screen panel under `canvas` that takes no
// presses but its home button's, so the slide area below it steers.
Scene::MainScene::UI::GamePanel* BuildGamePanel(Platform::Transform* canvas);

} // namespace Brindo
