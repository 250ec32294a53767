#pragma once
namespace Platform {
class Transform;
}
namespace Brindo::Scene::MainScene::UI {
class ChestRoomPanel;
}

namespace Brindo {

// The chest room in the game's look, a full-screen panel under `canvas`: "CHEST ROOM" over a
// deep purple room, the three big keys that come in one by one, the "BEST PRIZE" banner (an
// item's icon or the top amount, a tick once it is found), the nine bobbing chests that burst
// open on their coins or item, the keys left, and the "+3 KEYS" reward offer with "NO THANKS".
class ChestRoomTemplate {
public:
    static Scene::MainScene::UI::ChestRoomPanel* Build(Platform::Transform* canvas);
};

} // namespace Brindo
