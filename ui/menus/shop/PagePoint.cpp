/*
 * Keeps the inner dot's scale in step with m_isCurrent, 1 when current and 0 otherwise, by a tween
 * while the object is active and at once while it isn't.
 */
#include "ui/menus/shop/PagePoint.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace Brindo::Scene::MainScene::UI {

void PagePoint::IsCurrent(bool value) {
    m_isCurrent = value;
    m_tweener.Pause();
    Platform::UI::RectTransform* inner = m_inner.get();
    if (!inner) return;
    if (gameObject()->activeInHierarchy())
        m_tweener = Platform::TransformTweens::Scale(*inner, value ? 1.0f : 0.0f, kScaleDuration);
    else
        SetScaleNow();
}

void PagePoint::OnDisable() {
    // A dot switched off in mid-change jumps to its end size, so it doesn't come back half grown.
    m_tweener.Pause();
    SetScaleNow();
}

void PagePoint::OnDestroy() { m_tweener.Kill(); }

void PagePoint::SetScaleNow() {
    if (Platform::UI::RectTransform* inner = m_inner.get()) inner->localScale(glm::vec3(m_isCurrent ? 1.0f : 0.0f));
}

} // namespace Brindo::Scene::MainScene::UI
