#pragma once
namespace Platform {
class Transform;
}
namespace Brindo::Scene::MainScene::UI {
class LosePopup;
}

namespace Brindo {

// The lose popup in the game's look, a full-screen child of `parent` (a screen canvas): the
// veil and a red-headed window "LEVEL FAILED" that pops in, a shaking broken star with
// "SO CLOSE!", the second chance as a reward offer ("REVIVE", or "RETRY" as authored), "SKIP
// LEVEL" when asked for, and "NO THANKS"; without offers only "TRY AGAIN". It revives: the
// second chance is the revive.
class LosePopupTemplate {
public:
    static Scene::MainScene::UI::LosePopup* Build(Platform::Transform* parent);
};

} // namespace Brindo
