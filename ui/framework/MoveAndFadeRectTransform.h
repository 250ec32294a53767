#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Ease.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class CanvasGroup;
class RectTransform;
}

namespace Brindo::UI {

// One animated part of a screen: slides between a shown and a hidden position and fades
// its canvas group. The shown position is where the part stands the first time it is
// shown or hidden; it is not taken again.
class MoveAndFadeRectTransform : public Platform::Behaviour {
public:
    // Raised when a fade of this part completes.
    Platform::Event<> onTweenFinishAction;

    // Authored.
    Platform::Ref<Platform::UI::CanvasGroup> m_canvasGroup;  // may be absent
    Platform::Ref<Platform::UI::RectTransform> m_rectTfm;
    glm::vec2 m_HideOffset{0.0f};  // hidden position minus shown position; (0, 0): no movement
    Platform::EaseType m_easeType = Platform::EaseType::OutQuad;
    float m_duration = 0.5f;

    void SetVisible(bool _visible, bool _instant);
    // Visible when `_posIndex` is 1.
    void SetVisible(int _posIndex, bool _instant);

    bool IsVisible() const { return m_isVisible; }
    bool UseMoveTween() const { return m_HideOffset != glm::vec2(0.0f); }
    bool UseFadeTween() const { return m_canvasGroup.get() != nullptr; }
    // [0] hidden, [1] shown; taken from the anchored position on first use.
    const std::array<glm::vec2, 2>& PosesArray();

    void OnDestroy() override;

private:
    Platform::Tween m_fadeTween, m_moveTween;
    std::array<glm::vec2, 2> m_posesArray{};
    bool m_posesTaken = false;
    bool m_isVisible = false;
};

} // namespace Brindo::UI
