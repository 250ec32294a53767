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

// One of the big keys that come in one by one when the chest room opens.
class ChestIntroKey : public Platform::Behaviour {
public:
    static constexpr float kShowDuration = 1.0f;

    // ---- authored ----
    Platform::Ref<Platform::UI::RectTransform> m_keyImg;
    Platform::Ref<Platform::UI::RectTransform> m_backKeyImg;
    Platform::Ref<Platform::ParticleSystem> m_showPS;
    Platform::AnimationCurve m_keyCurve = Platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // Off, both images at scale 0, the effect stopped.
    void ResetAll();
    // On, both images grow in, the effect plays.
    void Show();

    void OnDestroy() override;

private:
    Platform::Tween m_keyTween, m_backTween;
};

} // namespace Brindo::Scene::MainScene::UI
