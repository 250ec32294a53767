/*
 * Drives the panel of a won level through its reveal, the item gauge, the collect and the way
 * onward. Init works out the coins and the gauge's item, and ShowPanelCR then reveals the parts
 * one after another. The buttons come last: at once without a gauge, otherwise when the gauge's
 * finish event arrives or the item popup closes. Each of the three click handlers starts one
 * coroutine in m_collect, which blocks clicks, pays out through PayOut and ends in OpenNextPanel.
 * Init has to run for every win, as it resets the state and stops the coroutines left from the
 * last one.
 */
#include "ui/rewards/WinPanel.h"

#include <cmath>
#include <string>

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/rewards/BonusCardsPanel.h"
#include "ui/rewards/ChestRoomPanel.h"
#include "ui/rewards/ItemUnlockGauge.h"
#include "ui/rewards/ItemUnlockPopup.h"
#include "ui/rewards/RewardFeel.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

using Brindo::UI::CurrencyCounter;
using Brindo::UI::MoveAndFadeRectTransform;
using Brindo::UI::PushButton;

constexpr const char* kLevelPrefix = "LEVEL ";
constexpr const char* kCoinFormat = "0";
constexpr float kCounterDefaultTime = -1.0f;
// As the log lines of the gains name them.
constexpr const char* kSource = "win panel";
constexpr const char* kGaugeSource = "item gauge";

void SetActive(const Platform::Ref<PushButton>& button, bool active) {
    if (PushButton* b = button.get()) b->gameObject()->SetActive(active);
}

} // namespace

Brindo::UI::MainSceneUIManager* WinPanel::UIManager() const {
    return dynamic_cast<Brindo::UI::MainSceneUIManager*>(AUIPanel::UIManager());
}

// ---- life ----

void WinPanel::Awake() {
    AUIPanel::Awake();
    // The event belongs to the gauge class, not to one gauge, so it also fires while this panel is
    // inactive; OnUnlockGaugeFinished filters that case out.
    m_gaugeFinished = ItemUnlockGauge::onAnimationFinishAction.Subscribe([this](bool completed) {
        OnUnlockGaugeFinished(completed);
    });
    if (PushButton* b = m_normalCollectBtn.get()) m_normalClick = b->onClick.Subscribe([this] { OnClickCollect(); });
    if (PushButton* b = m_VIPCollectBtn.get()) m_vipClick = b->onClick.Subscribe([this] { OnClickVIPCollect(); });
    if (PushButton* b = m_noThanksBtn.get()) m_noThanksClick = b->onClick.Subscribe([this] { OnClickNoThanks(); });
    // The waits are built once from the authored delays, so a delay field changed after Awake has
    // no effect on this panel.
    m_burstWFS = Platform::WaitForSeconds{kBurstWait};
    m_otherContainerShowWFS = Platform::WaitForSeconds{m_otherContainerDisplayShowDelay};
    m_otherContainerFrqWFS = Platform::WaitForSeconds{m_otherContainerDisplayFrq};
    m_counterShowWFS = Platform::WaitForSeconds{m_counterDisplayShowDelay};
    m_counterFrqWFS = Platform::WaitForSeconds{m_counterDisplayFrq};
    m_gainCounterShowWFS = Platform::WaitForSeconds{m_currencyGainCounterShowDelay};
    m_itemGaugeShowWFS = Platform::WaitForSeconds{m_itemGaugeShowDelay};
    m_itemGaugeUpdateWFS = Platform::WaitForSeconds{m_itemGaugeUpdateDelay};
    m_btnContainerShowWFS = Platform::WaitForSeconds{m_btnContainerShowDelay};
    // Stays 0 when the application manager is not initialized yet; NoThanksCR then moves on
    // without a wait for the counter.
    if (ApplicationManager::isInitialized()) m_collectDuration = ApplicationManager::config().ui.defaultCounterGainTimer;
}

void WinPanel::OnDestroy() {
    // The gauge event is shared by the class and can outlive this panel, whose handlers hold a
    // bare this.
    m_gaugeFinished.Cancel();
    m_normalClick.Cancel();
    m_vipClick.Cancel();
    m_noThanksClick.Cancel();
}

void WinPanel::ResetToHiddenValue() {
    if (MoveAndFadeRectTransform* buttons = m_btnContainerMove.get()) buttons->SetVisible(false, true);
    if (MoveAndFadeRectTransform* gauge = m_itemUnlockGaugeMoveAndFade.get()) gauge->SetVisible(false, true);
    for (const auto& ref : m_counterDisplayArray)
        if (CurrencyCounter* counter = ref.get()) {
            counter->SetVisible(false, true);
            counter->SetCurrencyInstant(0.0f, "", true, kCoinFormat);
        }
    for (const auto& ref : m_otherContainerDisplayArray)
        if (MoveAndFadeRectTransform* part = ref.get()) part->SetVisible(false, true);
    if (CurrencyCounter* gain = m_currencyGainCounterDisplay.get()) {
        // Without the tween the counter's visibility is left alone here, since ShowPanelCR then
        // leaves the reveal to the animator.
        if (m_currencyGainCounterUseTweenInAdditionToAnimatorShow) gain->SetVisible(false, true);
        gain->SetCurrencyInstant(0.0f, "", true, kCoinFormat);
    }
}

// ---- the win ----

void WinPanel::Init() {
    ResetToHiddenValue();
    // A coroutine left from an earlier win could still show buttons or open the next panel over
    // the new state.
    StopCoroutine(m_buttonAppearance);
    StopCoroutine(m_noThanksAppearance);
    StopCoroutine(m_collect);
    // The last collect left clicks blocked.
    CanClick(true);
    if (Brindo::UI::MainSceneUIManager* manager = UIManager()) manager->ShowTopCanvas<Brindo::UI::MoneyTopCanvas>();
    GameDatas& datas = gameData();
    if (Platform::UI::Text* caption = m_levelText.get())
        caption->text(kLevelPrefix + std::to_string(datas.totalLevelDoneCount()));
    m_collectedCurrency = 0;
    m_showChestRoomPanelOnHide = false;
    m_showBonusCardPanelOnHide = false;

    const bool contentRemains = datas.HasRandomUnlockableContentRemaining();
    // The item is kept between wins, so a gauge that fills over several of them keeps working
    // towards the same one. It is drawn again only when none is held or when it was unlocked by
    // other means meanwhile; the loop ends at a locked item or at null. With nothing left to
    // unlock it is dropped.
    if (contentRemains) {
        if (!m_currentGaugeUnlockableReward) m_currentGaugeUnlockableReward = datas.SelectRandomUnlockableContent();
        while (m_currentGaugeUnlockableReward && datas.IsContentUnlocked(*m_currentGaugeUnlockableReward))
            m_currentGaugeUnlockableReward = datas.SelectRandomUnlockableContent();
    } else {
        m_currentGaugeUnlockableReward = nullptr;
    }
    if (ItemUnlockGauge* gauge = m_itemUnlockManager.get()) {
        const bool shown = contentRemains && m_currentGaugeUnlockableReward && appConfig().enableWinPanelUnlockItemGauge;
        // The gauge's active state is also what ShowPanelCR asks to decide whether the buttons
        // wait for it.
        gauge->gameObject()->SetActive(shown);
        if (shown) gauge->SetInstantInitValue(Platform::SpriteAtlas::Get(m_currentGaugeUnlockableReward->icon));
    }

    const GameManager* game = GameManager::Instance();
    const Level* level = game ? game->level() : nullptr;
    const int64_t earned = int64_t(ApplicationManager::config().meta.levelEarning) + (level ? level->softCurrencyCollected : 0);
    // The sum is taken in 64 bits and capped so that the five-fold amount still fits an int32_t:
    // 2147483647 / 5 gives 429496729, and five times that is 2147483645. A negative sum becomes 0.
    m_collectedCurrency = int32_t(std::clamp<int64_t>(earned, 0, INT32_MAX / kVIPMultiplier));
    ChooseButtons();
}

void WinPanel::ChooseButtons() {
    // Needs m_collectedCurrency to be final: 40 coins give the labels 40 and 200. Just one of the
    // two collect buttons is switched on, and no thanks stays off until DelayedAppearanceCR shows
    // it.
    if (PushButton* b = m_normalCollectBtn.get()) b->Text(std::to_string(m_collectedCurrency));
    if (PushButton* b = m_VIPCollectBtn.get()) b->Text(std::to_string(m_collectedCurrency * kVIPMultiplier));
    SetActive(m_normalCollectBtn, false);
    SetActive(m_VIPCollectBtn, false);
    SetActive(m_noThanksBtn, false);
    if (m_showSimpleCollectOnly || !appConfig().enableAds) SetActive(m_normalCollectBtn, true);
    else SetActive(m_VIPCollectBtn, true);
}

// ---- show and hide ----

Platform::Coroutine WinPanel::ShowPanelCR(float p_delay, bool /*p_instant*/) {
    if (Brindo::UI::MainSceneUIManager* manager = UIManager()) manager->ShowTopCanvas<Brindo::UI::MoneyTopCanvas>();
    if (p_delay != 0.0f) co_await Platform::WaitForSeconds{p_delay};
    if (Platform::Animator* animator = m_animator.get()) animator->SetTrigger(kShowTrigger);
    // Without the tween the animator does the reveal, so the counter itself must be visible from
    // the start.
    if (!m_currencyGainCounterUseTweenInAdditionToAnimatorShow)
        if (CurrencyCounter* gain = m_currencyGainCounterDisplay.get()) gain->SetVisible(true, true);
    ItemUnlockGauge* gauge = m_itemUnlockManager.get();
    // Asked again after the waits, because the gauge may have been switched off in between.
    const auto gaugeOn = [this] {
        const ItemUnlockGauge* g = m_itemUnlockManager.get();
        return g && g->gameObject()->activeSelf();
    };
    if (gaugeOn() && !m_itemGaugeUseTweenInAdditionToAnimatorShow)
        if (MoveAndFadeRectTransform* container = m_itemUnlockGaugeMoveAndFade.get()) container->SetVisible(true, true);
    co_await m_burstWFS;
    RewardFeel::Gain(m_burstPS.get(), Platform::HapticPattern::MediumImpact, Brindo::UI::UISounds::Sound::Reward);
    if (!m_otherContainerDisplayArray.empty()) {
        co_await m_otherContainerShowWFS;
        for (const auto& ref : m_otherContainerDisplayArray) {
            if (MoveAndFadeRectTransform* part = ref.get()) part->SetVisible(true, false);
            // Felt for each entry, even an empty one. With the default delays three entries come
            // 0.5, 0.65 and 0.8 seconds after the burst, and the loop ends at 0.95, as the pause
            // also follows the last.
            RewardFeel::Haptic(Platform::HapticPattern::LightImpact);
            co_await m_otherContainerFrqWFS;
        }
    }
    if (!m_counterDisplayArray.empty()) {
        co_await m_counterShowWFS;
        for (const auto& ref : m_counterDisplayArray) {
            if (CurrencyCounter* counter = ref.get()) counter->SetVisible(true, false);
            co_await m_counterFrqWFS;
        }
    }
    CurrencyCounter* gain = m_currencyGainCounterDisplay.get();
    if (m_currencyGainCounterUseTweenInAdditionToAnimatorShow) {
        co_await m_gainCounterShowWFS;
        if (gain) gain->SetVisible(true, false);
    }
    // Counts up from the 0 that ResetToHiddenValue put there.
    if (gain) gain->UpdateDisplay(uint64_t(m_collectedCurrency), "", kCounterDefaultTime, true, kCoinFormat);
    Brindo::UI::UISounds::Play(Brindo::UI::UISounds::Sound::Coins);
    if (!gaugeOn()) {
        StartButtonAppearance();
        co_return;
    }
    if (m_itemGaugeUseTweenInAdditionToAnimatorShow) {
        co_await m_itemGaugeShowWFS;
        if (MoveAndFadeRectTransform* container = m_itemUnlockGaugeMoveAndFade.get()) container->SetVisible(true, false);
    }
    co_await m_itemGaugeUpdateWFS;
    // From here the gauge's finish event carries on in OnUnlockGaugeFinished; if the gauge went
    // away during the waits, no event would come, so the buttons start directly.
    if (gauge && gaugeOn()) gauge->AnimateGauge();
    else StartButtonAppearance();
}

Platform::Coroutine WinPanel::HidePanelCR(float p_delay, bool p_instant) {
    if (p_delay != 0.0f) co_await Platform::WaitForSeconds{p_delay};
    // An instant hide skips the trigger and the 0.7 second wait, but still honours the delay and
    // reports its end.
    if (p_instant) {
        OnHideFinished();
        co_return;
    }
    if (Platform::Animator* animator = m_animator.get()) animator->SetTrigger(kHideTrigger);
    if (MoveAndFadeRectTransform* buttons = m_btnContainerMove.get()) buttons->SetVisible(false, false);
    co_await Platform::WaitForSeconds{kHideWait};
    OnHideFinished();
}

// ---- the gauge and the buttons ----

void WinPanel::OnUnlockGaugeFinished(bool p_completed) {
    if (!gameObject()->activeInHierarchy()) return;
    if (m_itemGaugeHideOnFinish)
        if (MoveAndFadeRectTransform* container = m_itemUnlockGaugeMoveAndFade.get()) container->SetVisible(false, false);
    // An item holds the buttons back until its popup closes; an unfinished gauge brings them
    // straight away.
    if (p_completed && m_currentGaugeUnlockableReward) GrantGaugeItem();
    else StartButtonAppearance();
}

void WinPanel::GrantGaugeItem() {
    Brindo::UI::MainSceneUIManager* manager = UIManager();
    // Returns before the item is cleared, so it stays the current one, and the player still gets
    // the buttons.
    if (!manager) {
        StartButtonAppearance();
        return;
    }
    // Kept in a local because the member is cleared before the popup's Init needs it.
    const UnlockableContent* item = m_currentGaugeUnlockableReward;
    m_currentGaugeUnlockableReward = nullptr;  // the next win shows another
    auto* popup = manager->OpenPopup<ItemUnlockPopup>(0.0f, false);
    popup->Init(ClaimType::Shop, item, manager, false, true);
    popup->rewardSource(kGaugeSource);
    // The popup may close after this panel is gone or hidden, so the callback holds a Ref and
    // checks it instead of using this.
    Platform::Ref<WinPanel> self(this);
    popup->onClosed.Add([self] {
        if (WinPanel* panel = self.get(); panel && panel->gameObject()->activeInHierarchy()) panel->StartButtonAppearance();
    });
}

void WinPanel::StartButtonAppearance() {
    // Stopping the earlier run keeps a single appearance under way.
    StopCoroutine(m_buttonAppearance);
    m_buttonAppearance = StartCoroutine(ButtonAppearanceCR());
}

Platform::Coroutine WinPanel::ButtonAppearanceCR() {
    co_await m_btnContainerShowWFS;
    CanClick(true);
    if (MoveAndFadeRectTransform* buttons = m_btnContainerMove.get()) buttons->SetVisible(true, false);
    Brindo::UI::UISounds::Play(Brindo::UI::UISounds::Sound::Flip);
    // No thanks is offered only beside the five-fold button, and only once the fake claim was used
    // or is disabled; until then the five-fold collect stands alone.
    const bool fakeDone = gameData().fakeRVclaimMultiplierUsed() || !appConfig().enableFakeRV;
    if (fakeDone && !m_showSimpleCollectOnly && appConfig().enableAds) {
        StopCoroutine(m_noThanksAppearance);
        m_noThanksAppearance =
            StartCoroutine(DelayedAppearanceCR(m_noThanksBtn, ApplicationManager::config().ui.noThankBtnApparitionDelay));
    }
}

// The Ref is taken by value, because the coroutine keeps its parameters across frames and a
// reference might not last that long. A delay of 0 or less, or an inactive panel, shows the button
// without further waiting.
Platform::Coroutine WinPanel::DelayedAppearanceCR(Platform::Ref<PushButton> button, float delay) {
    float t = delay;
    for (;;) {
        // The countdown stands still while clicks are blocked.
        if (!(t > 0.0f) || !gameObject()->activeSelf()) {
            SetActive(button, true);
            co_return;
        }
        if (CanClick()) t -= Platform::Time::deltaTime();
        co_await Platform::NextFrame{};
    }
}

// ---- collecting ----

void WinPanel::OnClickCollect() {
    if (!CanClick()) return;
    StopCoroutine(m_collect);
    m_collect = StartCoroutine(CollectCR(m_collectedCurrency, m_normalCollectBtn));
}

void WinPanel::OnClickVIPCollect() {
    if (!CanClick()) return;
    StopCoroutine(m_collect);
    // Cannot overflow, thanks to the cap in Init.
    m_collect = StartCoroutine(CollectCR(m_collectedCurrency * kVIPMultiplier, m_VIPCollectBtn));
}

void WinPanel::OnClickNoThanks() {
    if (!CanClick()) return;
    StopCoroutine(m_collect);
    m_collect = StartCoroutine(NoThanksCR(m_collectedCurrency));
}

void WinPanel::PayOut(int32_t amount) {
    // The floor at 0 matters for the cast: -1 would turn into 18446744073709551615 coins.
    ApplicationManager::AddSoftCurrency(uint64_t(std::max<int32_t>(amount, 0)));
    RewardFeel::LogCoins(kSource, uint64_t(std::max<int32_t>(amount, 0)));
    RewardFeel::Gain(m_collectPS.get(), Platform::HapticPattern::Success, Brindo::UI::UISounds::Sound::Coins);
}

Platform::Coroutine WinPanel::CollectCR(int32_t amount, Platform::Ref<PushButton> button) {
    CanClick(false);
    // Keeps no thanks from appearing in the middle of the collect.
    StopCoroutine(m_noThanksAppearance);
    const float timer = ApplicationManager::config().ui.defaultCounterGainTimer;
    float t = timer;
    // Paid before the countdown, which only changes the label, so the credit does not depend on
    // the animation reaching its end.
    PayOut(amount);
    if (PushButton* b = button.get())
        if (Platform::ParticleSystem* ps = b->ParticleSystem()) ps->Play();
    while (t > 0.0f) {
        co_await Platform::NextFrame{};
        t -= Platform::Time::deltaTime();
        // The label counts down from the amount to 0 over the collect time.
        const double v = std::nearbyint(double(amount) * double(t) / double(timer));
        if (v >= 0.0) {
            if (PushButton* b = button.get()) b->Text(std::to_string(int64_t(v)));
        } else {
            t = 0.0f;
        }
    }
    if (PushButton* b = button.get()) {
        // The last frame can jump past zero and leave a positive number on the label.
        b->Text("0");
        if (Platform::ParticleSystem* ps = b->ParticleSystem()) ps->Stop();
    }
    co_await Platform::WaitForSeconds{kAfterCollectWait};
    OpenNextPanel();
}

// Pays the plain amount, and lets the gain counter run down to 0 in place of a button label.
Platform::Coroutine WinPanel::NoThanksCR(int32_t amount) {
    CanClick(false);
    co_await Platform::WaitForSeconds{kNoThanksWait};
    PayOut(amount);
    if (CurrencyCounter* gain = m_currencyGainCounterDisplay.get())
        gain->UpdateDisplay(0, "", kCounterDefaultTime, true, kCoinFormat);
    co_await Platform::WaitForSeconds{m_collectDuration};
    co_await Platform::WaitForSeconds{kAfterCollectWait};
    OpenNextPanel();
}

// ---- what comes next ----

void WinPanel::OpenNextPanel() {
    Brindo::UI::MainSceneUIManager* manager = UIManager();
    if (!manager) return;
    // Keys come first: with three or more held the chest room opens even when the bonus cards are
    // enabled, and the bonus flag stays false.
    m_showChestRoomPanelOnHide = gameData().keyCount() >= kKeysForChestRoom;
    m_showBonusCardPanelOnHide = false;
    // Shown once this panel has hidden; the chest room whatever the bonus cards' setting.
    if (m_showChestRoomPanelOnHide) {
        manager->OpenPanel<ChestRoomPanel>(0.0f, false, true, false, false, false)->Init();
        return;
    }
    // Every collect here counts as a plain one, so the bonus cards are never held back.
    if (appConfig().enableBonusCardPanel) {
        m_showBonusCardPanelOnHide = true;
        manager->OpenPanel<BonusCardsPanel>(0.0f, false, true, false, false, false)->Init();
        return;
    }
    const Brindo::UI::AUIPanel* root = manager->rootPanel();
    if (!root) return;
    manager->OpenPanelWithFade(root->GetType(), [this] { OnFadeInComplete(); }, 0.0f, false, true);
}

void WinPanel::OnFadeInComplete() {
    // Only the level load is left to do here; unlike in LosePopup, OnHideFinished is called by the
    // hide coroutine.
    if (GameManager* game = GameManager::Instance()) game->SetTargetLevelAndLoadLevel();
}

} // namespace Brindo::Scene::MainScene::UI
