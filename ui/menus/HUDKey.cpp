/*
 * Shows and hides a key slot by its scale, through one tween that every change kills first, so an
 * older animation cannot overwrite the newer state.
 */
#include "ui/menus/HUDKey.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace Brindo::Scene::MainScene::UI {

void HUDKey::ResetAll() {
    m_scaleTween.Kill();
    if (Platform::UI::RectTransform* key = m_keyImg.get()) key->localScale(glm::vec3(0.0f));
    if (Platform::ParticleSystem* ps = m_showPS.get()) ps->Stop();
}

void HUDKey::SetVisible(bool p_visible, bool p_instant) {
    m_scaleTween.Kill();
    Platform::UI::RectTransform* key = m_keyImg.get();
    if (!key) return;
    const float scale = p_visible ? 1.0f : 0.0f;
    if (p_instant) {
        // An instant change starts no particles, even when showing.
        key->localScale(glm::vec3(scale));
        return;
    }
    if (p_visible) {
        if (Platform::ParticleSystem* ps = m_showPS.get()) ps->Play();
        m_scaleTween = Platform::TransformTweens::Scale(*key, scale, kScaleDuration).SetEase(m_keyCurve);
    } else {
        // The authored curve shapes the appearance only; hiding is linear.
        m_scaleTween = Platform::TransformTweens::Scale(*key, scale, kScaleDuration).SetEase(Platform::EaseType::Linear);
    }
}

void HUDKey::OnDestroy() { m_scaleTween.Kill(); }

} // namespace Brindo::Scene::MainScene::UI
