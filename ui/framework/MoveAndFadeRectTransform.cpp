/*
 * Shows or hides one part by fading its canvas group and sliding its rect between two stored
 * positions. Each SetVisible call first stops the running tweens, then either sets the end state
 * directly or starts new tweens towards it.
 */
#include "ui/framework/MoveAndFadeRectTransform.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Brindo::UI {

const std::array<glm::vec2, 2>& MoveAndFadeRectTransform::PosesArray() {
    // Taken once, because a later reading could catch the part hidden or in mid-slide. Shown at
    // (0, 100) with an offset of (0, 50), it hides at (0, 150).
    if (!m_posesTaken) {
        const glm::vec2 shown = m_rectTfm ? m_rectTfm->anchoredPosition() : glm::vec2(0.0f);
        m_posesArray = {shown + m_HideOffset, shown};
        m_posesTaken = true;
    }
    return m_posesArray;
}

void MoveAndFadeRectTransform::SetVisible(int _posIndex, bool _instant) { SetVisible(_posIndex == 1, _instant); }

void MoveAndFadeRectTransform::SetVisible(bool _visible, bool _instant) {
    m_isVisible = _visible;
    m_fadeTween.Kill();
    const bool move = UseMoveTween() && m_rectTfm;
    if (move) m_moveTween.Kill();
    const float alpha = _visible ? 1.0f : 0.0f;
    Platform::UI::CanvasGroup* group = m_canvasGroup.get();
    if (_instant) {
        if (group) group->alpha(alpha);
        if (move) m_rectTfm->anchoredPosition(PosesArray()[_visible ? 1 : 0]);
        // An instant change raises no onTweenFinishAction, and neither does an animated one
        // without a canvas group.
        return;
    }
    if (group) {
        m_fadeTween = Platform::UI::UITweens::Fade(*group, alpha, m_duration)
                          .SetEase(Platform::EaseType::Linear)
                          .OnComplete([this] { onTweenFinishAction.Raise(); });
    }
    if (move) {
        m_moveTween = Platform::UI::UITweens::AnchorPos(*m_rectTfm, PosesArray()[_visible ? 1 : 0], m_duration)
                          .SetEase(m_easeType);
    }
}

void MoveAndFadeRectTransform::OnDestroy() {
    // The fade's completion calls back into this part.
    m_fadeTween.Kill();
    m_moveTween.Kill();
}

} // namespace Brindo::UI
