#pragma once
#include <string_view>
#include <vector>

namespace Platform {
class Transform;
struct Sprite;
}
namespace Brindo::InputControllers {
class SlideArea;
}
namespace Brindo::Scene::MainScene::UI {
class MainPanel;
}

namespace Brindo {

// The main menu in the game's look, a full-screen panel under `canvas`: a light veil that
// darkens the sky behind the top; the game's title; the player's card (an avatar, the name
// and a rank pill) at the top left and the three key slots under the coins at the top
// right; the world strip (this world's picture, the slots of its levels with the bonus
// level's star, the next world's picture under a lock); at the bottom the big bouncing
// "PLAY" button with "tap to start" beating under it, the shop button and the settings button.
class MainPanelTemplate {
public:
    static constexpr std::string_view kStartHintText = "tap to start";

    // `worldPictures`: one per world, in order.
    static Scene::MainScene::UI::MainPanel* Build(Platform::Transform* canvas, InputControllers::SlideArea* slideArea,
                                                  std::vector<const Platform::Sprite*> worldPictures);
};

} // namespace Brindo
