#pragma once
#include "ui/framework/AUIPanel.h"

namespace Platform::UI {
class Text;
}

namespace Brindo::Scene::MainScene::UI {

// The full-screen panel shown while a level is played: the level number and the
// in-game display over the ride.
class GamePanel : public Brindo::UI::AUIPanel {
public:
    // Authored.
    Platform::Ref<Platform::UI::Text> m_levelText;

    void Init() {}

    Platform::Coroutine ShowPanelCR(float _delay, bool _instant) override;
};

} // namespace Brindo::Scene::MainScene::UI
