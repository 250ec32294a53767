/*
 * Runs a popup's life from switch-on to switch-off: ShowPopup and Close cancel the sequence under
 * way and start their own coroutine, which drives the scale and fade tweens and then waits for
 * them by time. The hide ends by switching the object off, and that triggers OnDisable, where the
 * closed notification and the onClosed actions go out. Switching the object off by other means
 * therefore reports the close too.
 */
#include "ui/framework/AUIPopup.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/UIStyle.h"

namespace Brindo::UI {

const GameSettings& AUIPopup::gameConfig() { return ApplicationManager::config().game; }
const GameAssets& AUIPopup::gameAssets() { return ApplicationManager::assets(); }
GameDatas& AUIPopup::gameData() { return ApplicationManager::datas(); }

bool AUIPopup::CanClick() const {
    const Platform::GameObject* blocker = m_blockClickGO.get();
    return !blocker || !blocker->activeSelf();
}

void AUIPopup::CanClick(bool value) {
    if (Platform::GameObject* blocker = m_blockClickGO.get()) blocker->SetActive(!value);
}

void AUIPopup::Awake() {
    m_hideDurationWFS = Platform::WaitForSeconds{m_hideDuration};
    m_showDurationWFS = Platform::WaitForSeconds{m_showDuration};
    ResetToHiddenValue();
}

void AUIPopup::OnEnable() { onPopupOpened.Raise(this); }

void AUIPopup::OnDisable() {
    // The tweens are stopped first, so none goes on changing a popup that is off. Listeners to the
    // static event hear of the close before this popup's own actions run.
    KillLookTweens();
    onPopupClosed.Raise(this);
    onClosed.Run();
    onClosed.Clear();
}

void AUIPopup::StopSequences() {
    StopCoroutine(m_showCoroutine);
    StopCoroutine(m_hideCoroutine);
}

void AUIPopup::ShowPopup(float _delay, bool _instant) {
    StopSequences();
    m_showCoroutine = StartCoroutine(ShowPopupCR(_delay, _instant));
}

void AUIPopup::Close(float _delay, bool _instant) {
    StopSequences();
    m_hideCoroutine = StartCoroutine(HidePopupCR(_delay, _instant));
}

Platform::Coroutine AUIPopup::ShowPopupCR(float _delay, bool _instant) {
    CanClick(false);
    // Done before the delay: the object is already on, and without this the popup would stand
    // there in its last look until the animation began.
    HideLookAtOnce();
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    AnimateLookIn(_instant);
    if (!_instant) co_await m_showDurationWFS;
    OnShowFinished();
}

void AUIPopup::OnShowFinished() { CanClick(true); }

// The instant flag is ignored: a close plays its animation and takes m_hideDuration after the
// delay.
Platform::Coroutine AUIPopup::HidePopupCR(float _delay, bool /*_instant*/) {
    CanClick(false);
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    AnimateLookOut();
    co_await m_hideDurationWFS;
    OnHideFinished();
}

void AUIPopup::OnHideFinished() { gameObject()->SetActive(false); }

void AUIPopup::KillLookTweens() {
    m_windowTween.Kill();
    m_fadeTween.Kill();
}

void AUIPopup::HideLookAtOnce() {
    KillLookTweens();
    if (Platform::UI::RectTransform* window = m_window.get())
        window->localScale(glm::vec3(Style::kPopupStartScale));
    if (Platform::UI::CanvasGroup* group = m_fadeGroup.get()) group->alpha(0.0f);
}

// Earlier tweens are killed even for an instant show, since they would go on pulling the scale and
// alpha away from the values set here.
void AUIPopup::AnimateLookIn(bool instant) {
    KillLookTweens();
    Platform::UI::RectTransform* window = m_window.get();
    Platform::UI::CanvasGroup* group = m_fadeGroup.get();
    if (instant) {
        if (window) window->localScale(glm::vec3(1.0f));
        if (group) group->alpha(1.0f);
        return;
    }
    if (window)
        m_windowTween = Platform::TransformTweens::Scale(*window, 1.0f, m_showDuration)
                            .SetEase(Platform::EaseType::OutBack, Style::kPopupOvershoot);
    // The fade has its own length from the style, while the coroutine waits for the show duration,
    // which is that of the window's scale.
    if (group) m_fadeTween = Platform::UI::UITweens::Fade(*group, 1.0f, Style::kVeilFadeDuration);
}

// Both tweens start from the present scale and alpha, so closing in the middle of a show shrinks
// from there without a jump. They last m_hideDuration, matching the wait before the object goes
// off.
void AUIPopup::AnimateLookOut() {
    KillLookTweens();
    if (Platform::UI::RectTransform* window = m_window.get())
        m_windowTween = Platform::TransformTweens::Scale(*window, Style::kPopupStartScale, m_hideDuration)
                            .SetEase(Platform::EaseType::InBack);
    if (Platform::UI::CanvasGroup* group = m_fadeGroup.get())
        m_fadeTween = Platform::UI::UITweens::Fade(*group, 0.0f, m_hideDuration);
}

void AUIPopup::SetUIManager(AUIManager* manager) { m_uiManager = Platform::Ref<AUIManager>(manager); }

AUIManager* AUIPopup::UIManager() const { return m_uiManager.get(); }

} // namespace Brindo::UI
