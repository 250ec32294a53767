#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class Image;
}

namespace Brindo::Scene::MainScene::UI {

// The opaque cover that hides the main scene until its first level has loaded, then fades
// away and switches itself off; later loads find it off.
class LaunchGameFade : public Platform::Behaviour {
public:
    // Authored.
    Platform::Ref<Platform::UI::Image> m_img;
    float m_duration = 0.5f;
    float m_delay = 0.15f;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded();

    Platform::Subscription m_levelLoaded;
    Platform::Tween m_fade;
};

} // namespace Brindo::Scene::MainScene::UI
