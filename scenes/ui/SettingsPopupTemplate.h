#pragma once
namespace Platform {
class Transform;
}
namespace Brindo::Scene::MainScene::UI {
class SettingsPopup;
}

namespace Brindo {

// The settings popup in the game's look, a full-screen child of `parent` (a screen canvas):
// "SETTINGS" over the name button (the name, in capitals, with a pencil; a tap edits it in
// place) and the three switches "VIBRATIONS", "MUSIC" and "SOUND", each with its on or off
// icon; the close button at the window's corner.
class SettingsPopupTemplate {
public:
    static Scene::MainScene::UI::SettingsPopup* Build(Platform::Transform* parent);
};

} // namespace Brindo
