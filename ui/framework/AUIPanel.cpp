/*
 * Runs a panel's show and hide as coroutines: ShowPanel and HidePanel cancel whatever sequence is
 * under way, then start their own. A sequence waits out its delay, sets the parts moving through
 * SetContainerVisible, waits for the authored duration (an instant show skips this) and hands over
 * to OnShowFinished or OnHideFinished. The click blocker goes on as a hide begins and comes off
 * when a show finishes.
 */
#include "ui/framework/AUIPanel.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/MoveAndFadeRectTransform.h"

namespace Brindo::UI {

const GameSettings& AUIPanel::gameConfig() { return ApplicationManager::config().game; }
const ApplicationConfig& AUIPanel::appConfig() { return ApplicationManager::config().application; }
const GameAssets& AUIPanel::gameAssets() { return ApplicationManager::assets(); }
GameDatas& AUIPanel::gameData() { return ApplicationManager::datas(); }

bool AUIPanel::CanClick() const {
    const Platform::GameObject* blocker = m_blockClickGO.get();
    return !blocker || !blocker->activeSelf();
}

void AUIPanel::CanClick(bool value) {
    if (Platform::GameObject* blocker = m_blockClickGO.get()) blocker->SetActive(!value);
}

void AUIPanel::Awake() {
    // The waits are built from the authored durations here, so changing m_hideDuration or
    // m_showDuration later leaves them as they were.
    m_hideDurationWFS = Platform::WaitForSeconds{m_hideDuration};
    m_showDurationWFS = Platform::WaitForSeconds{m_showDuration};
    ResetToHiddenValue();
}

void AUIPanel::ResetToHiddenValue() { SetContainerVisible(false, true); }

void AUIPanel::SetContainerVisible(bool _visible, bool _instant) {
    // A part whose own object is off is passed over and does not follow the change.
    for (const auto& ref : m_containerMoveArray)
        if (MoveAndFadeRectTransform* part = ref.get(); part && part->gameObject()->activeSelf())
            part->SetVisible(_visible, _instant);
}

void AUIPanel::Close(float _delay, bool _instant) { HidePanel(_delay, _instant); }

void AUIPanel::StopSequences() {
    StopCoroutine(m_showCoroutine);
    StopCoroutine(m_hideCoroutine);
}

void AUIPanel::ShowPanel(float _delay, bool _instant) {
    StopSequences();
    m_showCoroutine = StartCoroutine(ShowPanelCR(_delay, _instant));
}

void AUIPanel::HidePanel(float _delay, bool _instant) {
    StopSequences();
    m_hideCoroutine = StartCoroutine(HidePanelCR(_delay, _instant));
}

Platform::Coroutine AUIPanel::ShowPanelCR(float _delay, bool _instant) {
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    SetContainerVisible(true, _instant);
    if (!_instant) co_await m_showDurationWFS;
    OnShowFinished();
}

void AUIPanel::OnShowFinished() { CanClick(true); }

Platform::Coroutine AUIPanel::HidePanelCR(float _delay, bool _instant) {
    // The blocker goes on ahead of the delay, so a panel waiting to leave takes no clicks.
    CanClick(false);
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    SetContainerVisible(false, _instant);
    co_await m_hideDurationWFS;  // also when instant
    OnHideFinished();
}

void AUIPanel::OnHideFinished() {
    // The object goes off before the actions run, so they find the panel closed already.
    gameObject()->SetActive(false);
    OnCloseAnimationFinishedAction.Run();
}

void AUIPanel::SetUIManager(AUIManager* manager) { m_uiManager = Platform::Ref<AUIManager>(manager); }

AUIManager* AUIPanel::UIManager() const { return m_uiManager.get(); }

} // namespace Brindo::UI
