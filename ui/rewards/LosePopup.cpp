/*
 * Runs the popup of a lost level, from the choice of its buttons to the player's way out. Init
 * picks which buttons show; the click handlers block further clicks, record a second chance or a
 * skip in a flag and call Close. HidePopupCR later reads those flags to decide what happens, so a
 * flag has to be set before Close. A revive resumes the running game, while a skip, a retry and a
 * decline pass through FadeToMainMenuAndLoadLevel and end in OnFadeInComplete.
 */
#include "ui/rewards/LosePopup.h"

#include <string>

#include "app/ApplicationManager.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/PushButton.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

using Brindo::UI::PushButton;

void SetActive(const Platform::Ref<PushButton>& button, bool active) {
    if (PushButton* b = button.get()) b->gameObject()->SetActive(active);
}

// A line of the log for each choice taken, which sessions can be checked against.
void LogChoice(const char* choice) { Platform::Log::Debug(std::string("Lose popup: ") + choice); }

} // namespace

Brindo::UI::MainSceneUIManager* LosePopup::UIManager() const {
    return dynamic_cast<Brindo::UI::MainSceneUIManager*>(AUIPopup::UIManager());
}

void LosePopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* b = m_reviveVIPBtn.get()) m_reviveClick = b->onClick.Subscribe([this] { OnClickRetryFakeOrVIP(); });
    if (PushButton* b = m_retryVIPBtn.get()) m_retryClick = b->onClick.Subscribe([this] { OnClickRetryFakeOrVIP(); });
    if (PushButton* b = m_skipVIPBtn.get()) m_skipClick = b->onClick.Subscribe([this] { OnClickSkipFakeOrVIP(); });
    if (PushButton* b = m_noThanksBtn.get()) m_noThanksClick = b->onClick.Subscribe([this] { OnClickNoThanks(); });
    if (PushButton* b = m_nextBtn.get()) m_nextClick = b->onClick.Subscribe([this] { OnClickNoThanks(); });
}

void LosePopup::OnDestroy() {
    AClosablePopup::OnDestroy();
    // The handlers capture a bare this, so no click may reach them once the popup is gone.
    m_reviveClick.Cancel();
    m_retryClick.Cancel();
    m_skipClick.Cancel();
    m_noThanksClick.Cancel();
    m_nextClick.Cancel();
}

void LosePopup::OnEnable() {
    AClosablePopup::OnEnable();
    ResetToHiddenValue();
    // An instant show sped the animator up; each showing starts at its own pace.
    if (Platform::Animator* animator = m_animator.get()) animator->speed(1.0f);
    // Both flags start cleared, so a showing closed without a choice counts as a decline in
    // HidePopupCR.
    m_retryOrReviveValidated = false;
    m_skipValidated = false;
    CanClick(true);
}

void LosePopup::ResetToHiddenValue() {
    if (Brindo::UI::MoveAndFadeRectTransform* buttons = m_btnContainerMove.get()) buttons->SetVisible(false, true);
}

void LosePopup::Init(bool _showSkipBtnInRV) {
    // Everything goes off first, because an earlier Init may have left a different set on.
    for (const auto* button : {&m_reviveVIPBtn, &m_retryVIPBtn, &m_skipVIPBtn, &m_noThanksBtn, &m_nextBtn})
        SetActive(*button, false);
    if (m_showOnlyNextBtn || !ApplicationManager::config().application.enableAds) {
        SetActive(m_nextBtn, true);
        return;
    }
    // The second chance and the skip are never offered together.
    SetActive(m_skipVIPBtn, _showSkipBtnInRV);
    // With _showSkipBtnInRV false and m_useReviveNotRetry true, for example, revive and no thanks
    // show, while skip and retry stay off.
    SetActive(m_reviveVIPBtn, !_showSkipBtnInRV && m_useReviveNotRetry);
    SetActive(m_retryVIPBtn, !_showSkipBtnInRV && !m_useReviveNotRetry);
    SetActive(m_noThanksBtn, true);
}

Platform::Coroutine LosePopup::ShowPopupCR(float _delay, bool _instant) {
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    Platform::Animator* animator = m_animator.get();
    if (animator) animator->SetTrigger(kShowTrigger);
    // An instant show does not wait: the animator rushes through the same trigger at speed 100,
    // and OnEnable puts the speed back to 1.
    if (!_instant) co_await m_showDurationWFS;
    else if (animator) animator->speed(kInstantAnimatorSpeed);
    if (Brindo::UI::MoveAndFadeRectTransform* buttons = m_btnContainerMove.get()) buttons->SetVisible(true, false);
}

void LosePopup::OnClickRetryFakeOrVIP() {
    if (!CanClick()) return;
    CanClick(false);
    m_retryOrReviveValidated = true;
    Close(kChoiceCloseDelay, false);
}

void LosePopup::OnClickSkipFakeOrVIP() {
    if (!CanClick()) return;
    CanClick(false);
    m_skipValidated = true;
    Close(kChoiceCloseDelay, false);
}

void LosePopup::OnClickNoThanks() {
    // A decline already under way is not started again.
    if (hiding()) return;
    CanClick(false);
    Close(kDeclineCloseDelay, false);
}

Platform::Coroutine LosePopup::HidePopupCR(float _delay, bool /*_instant*/) {
    CanClick(false);
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    // Logged before the branches below clear the flags; after them every choice would read as a
    // decline.
    LogChoice(m_skipValidated ? "skip" : !m_retryOrReviveValidated ? "decline" : m_useReviveNotRetry ? "revive" : "retry");
    if (m_skipValidated) {
        m_skipValidated = false;
        // The done count goes up before the fade, so the load in OnFadeInComplete already works
        // with the raised count.
        if (GameManager* game = GameManager::Instance()) game->IncreaseLevelDoneCount();
    }
    if (m_retryOrReviveValidated) {
        m_retryOrReviveValidated = false;
        // Marks the second chance as used for a revive and a retry alike; only the revive leaves
        // early below.
        gameData().fakeRVRetryUsed(true);
        if (m_useReviveNotRetry) {
            if (Platform::Animator* animator = m_animator.get()) animator->SetTrigger(kHideTrigger);
            co_await Platform::WaitForSeconds{kReviveAfterHide};
            if (Brindo::UI::MoveAndFadeRectTransform* buttons = m_btnContainerMove.get()) buttons->SetVisible(false, false);
            // The in-game display stays open under the popup; the game brings the rider back.
            if (GameManager* game = GameManager::Instance()) game->Revive();
            // The revive ends here with its own OnHideFinished, so it never reaches the fade and
            // loads no level.
            co_await m_hideDurationWFS;
            OnHideFinished();
            co_return;
        }
    }
    FadeToMainMenuAndLoadLevel();
}

void LosePopup::FadeToMainMenuAndLoadLevel() {
    Brindo::UI::MainSceneUIManager* manager = UIManager();
    const Brindo::UI::AUIPanel* root = manager ? manager->rootPanel() : nullptr;
    // Without a manager or a root panel there is nothing to fade to, yet the level still has to
    // load, so the final step runs at once.
    if (!root) {
        OnFadeInComplete();
        return;
    }
    manager->OpenPanelWithFade(root->GetType(), [this] { OnFadeInComplete(); }, 0.0f, false, true);
}

void LosePopup::OnFadeInComplete() {
    OnHideFinished();
    if (GameManager* game = GameManager::Instance()) game->SetTargetLevelAndLoadLevel();
}

} // namespace Brindo::Scene::MainScene::UI
