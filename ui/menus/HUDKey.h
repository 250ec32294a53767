#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace Platform {
class ParticleSystem;
}
namespace Platform::UI {
class RectTransform;
}

namespace Brindo::Scene::MainScene::UI {

// One key slot of the in-game display: the key grows in with a sparkle when it appears and
// shrinks away when it goes.
class HUDKey : public Platform::Behaviour {
public:
    static constexpr float kScaleDuration = 1.0f;

    // Authored.
    Platform::Ref<Platform::UI::RectTransform> m_keyImg;
    Platform::Ref<Platform::ParticleSystem> m_showPS;
    Platform::AnimationCurve m_keyCurve = Platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);  // of the appearance

    // Scale 0 at once, effect stopped.
    void ResetAll();
    void SetVisible(bool p_visible, bool p_instant);

    void OnDestroy() override;

private:
    Platform::Tween m_scaleTween;
};

} // namespace Brindo::Scene::MainScene::UI
