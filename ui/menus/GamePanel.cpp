/*
 * Drives the in-game display: it passes score, currency, progress, key and fever changes on to
 * their widgets, opens the end screens and times two hints for an idle player. ShowPanelCR resets
 * the run's counters and fills the widgets, and HidePanelCR takes them away again. Game events
 * arrive through subscriptions made in Awake and cancelled in OnDestroy. Each hint has a countdown
 * field shared by its coroutine, which counts it down, and the input handler, which sets it back.
 * Optional parts are looked up at each use and skipped when missing or switched off.
 */
#include "ui/menus/GamePanel.h"

#include <algorithm>
#include <string>

#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/track/CollectibleKey.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/menus/CircularFeverGauge.h"
#include "ui/menus/HUDKey.h"
#include "ui/menus/LevelGaugeProgression.h"
#include "ui/menus/VsPlayerGauge.h"
#include "ui/menus/VsPlayerInfo.h"
#include "ui/rewards/LosePopup.h"
#include "ui/rewards/WinPanel.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

using Brindo::UI::MoveAndFadeRectTransform;
using GameState = GameManager::GameState;

constexpr const char* kLevelPrefix = "LEVEL ";
constexpr const char* kCoinPrefix = "";
constexpr const char* kCoinFormat = "0";
constexpr float kCounterDefaultTime = -1.0f;
constexpr float kEvenPlayerValue = 1.0f;  // the versus bar at half before anyone scores
constexpr float kEvenMaxValue = 2.0f;

// Present with its object on.
template <class T>
T* Usable(const Platform::Ref<T>& ref) {
    // activeSelf looks at the object's own switch and not at its parents, so a part still counts
    // as usable while the panel around it is off.
    T* item = ref.get();
    return item && item->gameObject()->activeSelf() ? item : nullptr;
}

bool InState(GameState state) {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->gameState() == state;
}

} // namespace

Brindo::UI::MainSceneUIManager* GamePanel::UIManager() const {
    // Gives null when the manager is of another type, so callers check the result.
    return dynamic_cast<Brindo::UI::MainSceneUIManager*>(AUIPanel::UIManager());
}

int32_t GamePanel::m_keyCollectedInLevel() const {
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->level() : nullptr;
    return level ? level->keyCollected : 0;
}

// ---- life ----

void GamePanel::Awake() {
    AUIPanel::Awake();
    m_scores = {0, 0};
    if (Brindo::UI::PushButton* home = m_homeBtn.get()) m_homeClick = home->onClick.Subscribe([this] { OnClickHomeBtn(); });
    m_levelEnd = GameManager::onLevelEnd.Subscribe([this](bool won) { OnLevelEnd(won); });
    m_keyCollected = CollectibleKey::onKeyCollected.Subscribe([this] { OnKeyCollected(); });
    const bool playHintUsable = m_timeWithoutInputToTutorial != kNever && Usable(m_tutorialFade);
    const bool finisherHintUsable = m_timeWithoutInputToTutorialFinisher != kNever && Usable(m_finisherTutorialFade);
    // Touches matter only to the hints, so without a slide area or a hint timed by idleness there
    // is no subscription.
    if (m_slideArea && (playHintUsable || finisherHintUsable))
        m_pointerDown = InputControllers::SlideArea::onPointerDownAction.Subscribe([this] { OnInputDoneResetTutorialTimer(); });
}

void GamePanel::OnDestroy() {
    m_homeClick.Cancel();
    m_levelEnd.Cancel();
    m_keyCollected.Cancel();
    m_pointerDown.Cancel();
}

void GamePanel::OnEnable() {
    // Undoes the lock that OnClickHomeBtn sets when the panel is left.
    CanClick(true);
    if (CircularFeverGauge* gauge = m_circularFeverGauge.get()) gauge->ResetAll();
}

// ---- show and hide ----

void GamePanel::HideMoney() {
    if (Brindo::UI::MainSceneUIManager* manager = UIManager()) manager->HideTopCanvas<Brindo::UI::MoneyTopCanvas>();
}

Platform::Coroutine GamePanel::ShowPanelCR(float _delay, bool _instant) {
    HideMoney();
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    // Read after the delay, so it counts levels finished up to that moment. With 7 levels done the
    // text is "LEVEL 8" and the gauge runs from 8 to 9.
    const int64_t levelNumber = int64_t(gameData().totalLevelDoneCount()) + 1;
    if (Platform::UI::Text* text = m_levelText.get()) text->text(kLevelPrefix + std::to_string(levelNumber));
    // The level gauge runs from this level to the next.
    if (LevelGaugeProgression* gauge = Usable(m_levelGaugeProgression))
        gauge->SetTexts(std::to_string(levelNumber), std::to_string(levelNumber + 1));
    if (Usable(m_keyContainerMoveAndFade)) {
        const int32_t owned = gameData().keyCount();
        // Slot i is lit from i + 1 owned keys on: with 2 keys, slots 0 and 1 are on and the rest
        // off. Only the icons are set here; the row itself comes in when a key is collected.
        for (size_t i = 0; i < m_hudKeys.size(); ++i)
            if (HUDKey* key = m_hudKeys[i].get()) key->SetVisible(owned >= int64_t(i) + 1, true);
    }
    if (MoveAndFadeRectTransform* fever = Usable(m_feverGaugeMoveAndFade)) fever->SetVisible(true, _instant);
    m_scores = {0, 0};
    m_currentCurrencyGained = 0;
    if (Brindo::UI::CurrencyCounter* counter = m_currencyCounter.get())
        counter->SetCurrencyInstant(0.0f, kCoinPrefix, true, kCoinFormat);
    OnLevelProgressionUpdate(0.0f);
    SetContainerVisible(true, _instant);
    if (Usable(m_tutorialFade)) {
        // The first countdown can have a delay of its own; otherwise the idle time is used, and if
        // that is "never" no countdown starts. The timer has to be set before StartTutorial, as
        // the coroutine reads it.
        if (m_showTutorialOnShowPanel) {
            m_tutorialTimer = m_showTutorialDelay;
            StartTutorial();
        } else if (m_timeWithoutInputToTutorial != kNever) {
            m_tutorialTimer = m_timeWithoutInputToTutorial;
            StartTutorial();
        }
    }
    if (VsPlayerInfo* info = Usable(m_vsPlayerInfo)) info->Init(gameData().playerName());
    if (VsPlayerGauge* gauge = Usable(m_vsPlayerGaugeInfo)) gauge->Init(gameData().playerName());
    // An instant show skips the wait and reports its end straight away.
    if (!_instant) co_await m_showDurationWFS;
    OnShowFinished();
}

Platform::Coroutine GamePanel::HidePanelCR(float _delay, bool _instant) {
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    HideMoney();
    SetContainerVisible(false, _instant);
    if (MoveAndFadeRectTransform* hint = Usable(m_tutorialFade)) {
        // The countdown is stopped before the hint is hidden, or it could bring the hint back on a
        // panel that is going away.
        StopCoroutine(m_showTutorialCoroutine);
        hint->SetVisible(false, _instant);
    }
    if (MoveAndFadeRectTransform* hint = Usable(m_finisherTutorialFade)) {
        StopCoroutine(m_showFinisherTutorialCoroutine);
        hint->SetVisible(false, _instant);
    }
    if (MoveAndFadeRectTransform* keys = Usable(m_keyContainerMoveAndFade)) keys->SetVisible(false, _instant);
    if (MoveAndFadeRectTransform* fever = Usable(m_feverGaugeMoveAndFade)) fever->SetVisible(false, _instant);
    co_await m_hideDurationWFS;  // also when instant
    OnHideFinished();
}

// Puts the container and the usable parts in their hidden state at once, with no coroutine and
// without reporting a finished hide.
void GamePanel::ResetToHiddenValue() {
    SetContainerVisible(false, true);
    for (const auto* part : {&m_tutorialFade, &m_finisherTutorialFade, &m_keyContainerMoveAndFade, &m_feverGaugeMoveAndFade})
        if (MoveAndFadeRectTransform* p = Usable(*part)) p->SetVisible(false, true);
}

// ---- play ----

void GamePanel::Revive() {
    if (GameManager* manager = GameManager::Instance()) manager->Revive();
}

void GamePanel::OnCurrencyUpdate(int32_t amount) {
    // A loss larger than the gain shows 0, never a wrapped-around amount.
    if (amount < 0 && uint64_t(-int64_t(amount)) > m_currentCurrencyGained) m_currentCurrencyGained = 0;
    else m_currentCurrencyGained += uint64_t(int64_t(amount));
    if (Brindo::UI::CurrencyCounter* counter = m_currencyCounter.get())
        counter->UpdateDisplay(m_currentCurrencyGained, kCoinPrefix, kCounterDefaultTime, true, kCoinFormat);
}

void GamePanel::OnScoreChanged(bool isPlayer, int32_t increment) {
    const int index = isPlayer ? kPlayerScore : kOpponentScore;
    m_scores[size_t(index)] += increment;
    const int32_t score = m_scores[size_t(index)];
    if (VsPlayerGauge* gauge = Usable(m_vsPlayerGaugeInfo)) {
        // The bar shows the player's share of both scores; even until someone scores.
        const float total = float(m_scores[kPlayerScore]) + float(m_scores[kOpponentScore]);
        // With scores of 3 and 1 the bar gets 3 out of 4, three quarters for the player. A total
        // of 0 or a negative score gives no sensible share, so the bar then gets 1 out of 2.
        if (total > 0.0f && m_scores[kPlayerScore] >= 0 && m_scores[kOpponentScore] >= 0)
            gauge->UpdateValues(index, score, float(m_scores[kPlayerScore]), total);
        else
            gauge->UpdateValues(index, score, kEvenPlayerValue, kEvenMaxValue);
    }
    if (VsPlayerInfo* info = Usable(m_vsPlayerInfo)) info->UpdateValues(index, score);
}

void GamePanel::OnLevelProgressionUpdate(float value) {
    if (LevelGaugeProgression* gauge = Usable(m_levelGaugeProgression)) gauge->UpdateGauge(value);
}

void GamePanel::UpdateFeverGauge() {
    // One share more, animated and with the step effects; the gauge itself ignores the call during
    // fever.
    if (CircularFeverGauge* gauge = m_circularFeverGauge.get())
        gauge->UpdateGaugeFill(CircularFeverGauge::kStepFill, false, true);
}

// ---- keys and the level's end ----

void GamePanel::OnKeyCollected() {
    // The coroutine runs on this object, so nothing is started while the object is inactive.
    if (!Usable(m_keyContainerMoveAndFade) || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(KeyCollectedCR());
}

Platform::Coroutine GamePanel::KeyCollectedCR() {
    // Used without a null check: OnKeyCollected has just tested it.
    MoveAndFadeRectTransform* row = m_keyContainerMoveAndFade.get();
    if (!row->IsVisible()) {
        row->SetVisible(true, false);
        co_await Platform::WaitForSeconds{kKeyRowShowWait};
    } else {
        co_await Platform::WaitForSeconds{kKeySlotWait};
    }
    // Owned keys don't include this level's until it is won, so the two counts are added. With 1
    // key owned and the first of the level just taken, 1 + 1 - 1 gives slot 1, the second icon. A
    // slot beyond the icons lights nothing.
    const int64_t slot = int64_t(gameData().keyCount()) + m_keyCollectedInLevel() - 1;
    if (slot >= 0 && slot < int64_t(m_hudKeys.size()))
        if (HUDKey* key = m_hudKeys[size_t(slot)].get()) key->SetVisible(true, false);
    if (m_keyRemainsOnGet) co_return;
    co_await Platform::WaitForSeconds{m_hideKeyInHudDelay};
    // Looked up again, since the row may have changed during the wait.
    if (MoveAndFadeRectTransform* keys = m_keyContainerMoveAndFade.get()) keys->SetVisible(false, false);
}

void GamePanel::OnLevelEnd(bool won) {
    // Only the level being played here leads to its end screens: not one left for the menu,
    // and not a second end after the first (a crash after the finish).
    Brindo::UI::MainSceneUIManager* manager = UIManager();
    if (manager && manager->currentPanel() != this) manager = nullptr;
    if (!won) {
        // The keys of a lost level are not kept.
        if (manager) manager->OpenPopup<LosePopup>(0.0f, false)->Init(m_offerSkipOnLoss);
        return;
    }
    GameDatas& datas = gameData();
    // The sum is made in 64 bits and held to kMaxKeys before it is narrowed. It is stored before
    // the win panel opens, and also when no end screen is shown.
    datas.keyCount(int32_t(std::min<int64_t>(int64_t(datas.keyCount()) + m_keyCollectedInLevel(), kMaxKeys)));
    if (manager) manager->OpenPanel<WinPanel>(0.0f, false, true, false, false, true)->Init();
}

// ---- home ----

void GamePanel::OnClickHomeBtn() {
    Brindo::UI::MainSceneUIManager* manager = UIManager();
    const Brindo::UI::AUIPanel* root = manager ? manager->rootPanel() : nullptr;
    // Leaves before the lock below, so the buttons stay usable when there is no root panel to go
    // to.
    if (!root) return;
    // Keeps a second press from starting another fade; OnEnable unlocks the panel the next time it
    // comes up.
    CanClick(false);
    manager->OpenPanelWithFade(root->GetType(), [this] { OnFadeInComplete(); }, 0.0f, false, true);
}

void GamePanel::OnFadeInComplete() {
    // Passed to the fade as its callback, so the level is loaded once the fade in is complete.
    if (GameManager* manager = GameManager::Instance()) manager->SetTargetLevelAndLoadLevel();
}

bool GamePanel::OnBackAction() {
    const Brindo::UI::PushButton* home = m_homeBtn.get();
    // Back works only where a press on the home button would: it has to be present, switched on
    // and interactable, and the panel unlocked. The return value is the same either way.
    if (home && home->gameObject()->activeSelf() && CanClick() && home->isInteractable()) OnClickHomeBtn();
    return false;
}

// ---- hints ----

void GamePanel::StartTutorial() {
    // The old countdown is stopped first; two at once would both take time off the same timer and
    // show the hint too early.
    StopCoroutine(m_showTutorialCoroutine);
    m_showTutorialCoroutine = StartCoroutine(ShowTutorialCR());
}

void GamePanel::StartFinisherTutorial() {
    StopCoroutine(m_showFinisherTutorialCoroutine);
    m_showFinisherTutorialCoroutine = StartCoroutine(ShowFinisherTutorialCR());
}

Platform::Coroutine GamePanel::ShowTutorialCR() {
    // Callers make sure that the hint exists. If it is still on screen, the countdown waits until
    // it has gone.
    MoveAndFadeRectTransform* hint = m_tutorialFade.get();
    while (hint->IsVisible()) co_await Platform::NextFrame{};
    // A countdown set back to "never" by a touch doesn't show the hint.
    while (m_tutorialTimer != kNever) {
        if (m_tutorialTimer <= 0.0f) {
            hint->SetVisible(true, false);
            co_return;
        }
        // Time counts only during play, so the countdown stands still in other states. Movement
        // sets it back to the idle time, even when it began with the shorter or longer first
        // delay.
        if (InState(GameState::InGame)) m_tutorialTimer -= Platform::Time::deltaTime();
        if (InputControllers::InputManager::isMoving()) m_tutorialTimer = m_timeWithoutInputToTutorial;
        co_await Platform::NextFrame{};
    }
}

Platform::Coroutine GamePanel::ShowFinisherTutorialCR() {
    MoveAndFadeRectTransform* hint = m_finisherTutorialFade.get();
    while (hint->IsVisible()) co_await Platform::NextFrame{};
    while (m_tutorialFinisherTimer != kNever) {
        if (m_tutorialFinisherTimer <= 0.0f) {
            hint->SetVisible(true, false);
            co_return;
        }
        // Same countdown as for the play hint, but it runs only in the finisher and has its own
        // timer.
        if (InState(GameState::InFinisher)) m_tutorialFinisherTimer -= Platform::Time::deltaTime();
        if (InputControllers::InputManager::isMoving()) m_tutorialFinisherTimer = m_timeWithoutInputToTutorialFinisher;
        co_await Platform::NextFrame{};
    }
}

// A countdown still under way simply picks up the new timer value. Once its hint is showing, the
// coroutine has ended, so a new one is started, and only if the game is still in the state that
// the hint belongs to.
void GamePanel::OnInputDoneResetTutorialTimer() {
    m_tutorialTimer = m_timeWithoutInputToTutorial;
    m_tutorialFinisherTimer = m_timeWithoutInputToTutorialFinisher;
    if (MoveAndFadeRectTransform* hint = m_tutorialFade.get(); hint && hint->IsVisible()) {
        hint->SetVisible(false, false);
        if (InState(GameState::InGame)) StartTutorial();
    }
    if (MoveAndFadeRectTransform* hint = m_finisherTutorialFade.get(); hint && hint->IsVisible()) {
        hint->SetVisible(false, false);
        if (InState(GameState::InFinisher)) StartFinisherTutorial();
    }
}

void GamePanel::OnReachFinisher() {
    if (MoveAndFadeRectTransform* hint = Usable(m_tutorialFade)) {
        // The play hint has no place in the finisher: its countdown is stopped, and the hint is
        // hidden if it is already up.
        StopCoroutine(m_showTutorialCoroutine);
        if (hint->IsVisible()) hint->SetVisible(false, false);
    }
    if (!Usable(m_finisherTutorialFade)) return;
    // Either the finisher hint comes after its own delay, or it waits for the idle time; with
    // "never" as idle time no countdown starts. The timer is set before the coroutine that reads
    // it.
    if (m_showFinisherTutorialOnFinisher) {
        m_tutorialFinisherTimer = m_showFinisherTutorialDelay;
    } else {
        if (m_timeWithoutInputToTutorialFinisher == kNever) return;
        m_tutorialFinisherTimer = m_timeWithoutInputToTutorialFinisher;
    }
    StartFinisherTutorial();
}

} // namespace Brindo::Scene::MainScene::UI
