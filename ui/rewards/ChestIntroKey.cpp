/*
 * Shows one intro key by growing its two images from nothing with an effect. ResetAll has to come
 * before each Show, because the tweens start from the current scale and would have nothing to grow
 * from at 1.
 */
#include "ui/rewards/ChestIntroKey.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/rewards/RewardFeel.h"

namespace Brindo::Scene::MainScene::UI {

void ChestIntroKey::ResetAll() {
    // Stopped first, or a running tween would overwrite the zero scales set below.
    m_keyTween.Kill();
    m_backTween.Kill();
    gameObject()->SetActive(false);
    if (Platform::UI::RectTransform* key = m_keyImg.get()) key->localScale(glm::vec3(0.0f));
    if (Platform::UI::RectTransform* back = m_backKeyImg.get()) back->localScale(glm::vec3(0.0f));
    if (Platform::ParticleSystem* ps = m_showPS.get()) ps->Stop(true, Platform::ParticleStopBehavior::StopEmittingAndClear);
}

void ChestIntroKey::Show() {
    // Switched on before the tweens and the effect start on it.
    gameObject()->SetActive(true);
    if (Platform::UI::RectTransform* key = m_keyImg.get())
        m_keyTween = Platform::TransformTweens::Scale(*key, 1.0f, kShowDuration).SetEase(m_keyCurve);
    if (Platform::UI::RectTransform* back = m_backKeyImg.get())
        m_backTween = Platform::TransformTweens::Scale(*back, 1.0f, kShowDuration).SetEase(Platform::EaseType::OutBack);
    RewardFeel::Gain(m_showPS.get(), Platform::HapticPattern::LightImpact, Brindo::UI::UISounds::Sound::Flip);
}

void ChestIntroKey::OnDestroy() {
    m_keyTween.Kill();
    m_backTween.Kill();
}

} // namespace Brindo::Scene::MainScene::UI
