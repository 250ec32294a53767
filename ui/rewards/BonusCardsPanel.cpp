/*
 * Runs the card-picking panel from its showing to its leaving. OnEnable puts the view back to its
 * hidden start; the first pick then draws the rewards of the three cards and starts RevealCR. From
 * there a take is a loop: ZoomCard brings a card forward, the card's zoom event brings in the
 * buttons, the get button pays, and GetCR sends the card away and opens the next choice.
 * m_currentCardSelected tells these steps which card they work on, and CanClick holds off input
 * between them. The loop ends in OnClickContinueBtn, which fades to the root panel and loads the
 * level.
 */
#include "ui/rewards/BonusCardsPanel.h"

#include <algorithm>

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/math/Ease.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/rewards/RewardFeel.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

using Platform::UI::RectTransform;

constexpr const char* kSource = "bonus card";  // in the log lines of its gains

// Gives 0 for an empty list. The size is passed as the upper bound, so this relies on Range
// leaving that bound out: three amounts must give index 0, 1 or 2.
int32_t Pick(const std::vector<int32_t>& amounts) {
    if (amounts.empty()) return 0;
    return amounts[size_t(Platform::Random::Range(0, int(amounts.size())))];
}

} // namespace

// Null when there is no manager yet or it is of another type; OnEnable and OnClickContinueBtn test
// for that.
Brindo::UI::MainSceneUIManager* BonusCardsPanel::UIManager() const {
    return dynamic_cast<Brindo::UI::MainSceneUIManager*>(AUIPanel::UIManager());
}

// The tick object is itself the stored choice, there is no separate flag. Without a tick object
// the answer is false.
bool BonusCardsPanel::AutoEquip() const {
    const Platform::GameObject* tick = m_autoEquipTickGO.get();
    return tick && tick->activeSelf();
}

// ---- life ----

void BonusCardsPanel::Awake() {
    AUIPanel::Awake();
    // The authored height has to be read before OnEnable sets the mask to 0, since ShowPanelCR
    // grows the banner back to this value.
    if (RectTransform* mask = m_bannerMaskRectTfm.get()) m_maskSizeDelta = mask->sizeDelta();
    if (Platform::UI::Image* veil = m_zoomModal.get()) {
        m_zoomModalColor = veil->color();
        // Same colour with alpha 0, so the fades between the two change only the opacity.
        m_zoomModalClearColor = m_zoomModalColor.WithAlpha(0.0f);
    }
    if (RectTransform* group = m_zoomBtnContainerRect.get()) m_btnGroupPos = group->anchoredPosition();
    // The three card events are static and so shared by all cards, not tied to this panel's own.
    // The handlers hold `this`, which is why OnDestroy has to cancel them.
    m_revealed = BonusCard::onClickAndRevealAction.Subscribe([this](int i) { OnFirstChoiceRevealed(i); });
    m_freeAsked = BonusCard::onTryGetFreeRVAction.Subscribe([this](BonusCard* card) { OnClickGetFreeRV(card); });
    m_zoomed = BonusCard::onCardZoomFinishedAction.Subscribe([this] { onCardZoomFinishedAction(); });
    if (Brindo::UI::PushButton* b = m_getBtn.get()) m_getClick = b->onClick.Subscribe([this] { OnClickGetBtn(); });
    if (Brindo::UI::PushButton* b = m_continueBtn.get()) m_continueClick = b->onClick.Subscribe([this] { OnClickContinueBtn(); });
    if (Brindo::UI::PushButton* b = m_autoEquipBtn.get()) m_equipClick = b->onClick.Subscribe([this] { OnClickAutoEquip(); });
}

void BonusCardsPanel::OnDestroy() {
    for (Platform::Subscription* s : {&m_revealed, &m_freeAsked, &m_zoomed, &m_getClick, &m_continueClick, &m_equipClick})
        s->Cancel();
    KillTweens();
}

void BonusCardsPanel::KillTweens() {
    for (Platform::Tween* t : {&m_zoomBtnMoveTween, &m_zoomBtnFadeTween, &m_zoomModalFadeTween, &m_cardMoveTween,
                               &m_textColorTween, &m_bannerTween})
        t->Kill();
}

void BonusCardsPanel::OnEnable() {
    // Switched on while the scene is built, before its manager has it: nothing to prepare.
    if (!UIManager()) return;
    // Tweens left from the last showing would go on writing over the start values set below.
    KillTweens();
    // Height 0 hides the banner while its width stays as authored.
    if (RectTransform* mask = m_bannerMaskRectTfm.get()) mask->sizeDelta(glm::vec2(m_maskSizeDelta.x, 0.0f));
    if (Platform::UI::Text* label = m_continueBtnText.get()) label->color(m_tempTextColor);
    // GetCR reads the inactive continue button as "no card taken yet in this showing", so it has
    // to be off here.
    if (Brindo::UI::PushButton* b = m_continueBtn.get()) b->gameObject()->SetActive(false);
    if (Platform::UI::Image* veil = m_zoomModal.get()) {
        veil->color(m_zoomModalClearColor);
        veil->gameObject()->SetActive(false);
    }
    if (Platform::UI::CanvasGroup* group = m_zoomBtnCanvasGroup.get()) {
        group->alpha(0.0f);
        group->gameObject()->SetActive(false);
    }
    // An empty selection is what lets OnFirstChoiceRevealed draw again.
    m_currentCardSelected.reset();
    m_currentItemReward = nullptr;
    StartCoroutine(IdleBounceCR());
    CanClick(true);
}

// The cards start one after another, at about 0.1, 0.25 and 0.4 seconds, so their bounces run out
// of step.
Platform::Coroutine BonusCardsPanel::IdleBounceCR() {
    co_await Platform::WaitForSeconds{kBounceStartWait};
    for (const auto& ref : m_bonusCardArray) {
        if (BonusCard* card = ref.get()) card->SetLoopBounce(true);
        co_await Platform::WaitForSeconds{kBounceEvery};
    }
}

Platform::Coroutine BonusCardsPanel::ShowPanelCR(float p_delay, bool /*p_instant*/) {
    if (p_delay != 0.0f) co_await Platform::WaitForSeconds{p_delay};
    // Grows from the height 0 left by OnEnable to the authored one.
    if (RectTransform* mask = m_bannerMaskRectTfm.get()) {
        m_bannerTween = Platform::UI::UITweens::Size(*mask, Platform::UI::Axis::Vertical, m_maskSizeDelta.y, kBannerGrow)
                            .SetEase(Platform::EaseType::OutQuad);
    }
    Brindo::UI::UISounds::Play(Brindo::UI::UISounds::Sound::Flip);
}

Platform::Coroutine BonusCardsPanel::HidePanelCR(float p_delay, bool p_instant) {
    if (p_delay != 0.0f) co_await Platform::WaitForSeconds{p_delay};
    if (!p_instant) co_await Platform::WaitForSeconds{kHideWait};
    // The zoomed card back in its slot while the panel is still on, ready for the next showing.
    m_cardMoveTween.Kill();
    for (const auto& ref : m_bonusCardArray)
        if (BonusCard* card = ref.get()) card->ReturnHome();
    OnHideFinished();
}

// ---- the draw ----

int32_t BonusCardsPanel::BigAmount() const { return Pick(ApplicationManager::config().ui.bonusCardGemBigRewardAvailableArray); }
int32_t BonusCardsPanel::SmallAmount() const {
    return Pick(ApplicationManager::config().ui.bonusCardGemSmallRewardAvailableArray);
}

// Fills the three cards so that the set holds one item, one big and one small sum; when no item is
// left to unlock, a second big sum stands in for it. The two rates only decide which of these lies
// under the picked card. `picked` must be 0, 1 or 2, because it is looked up in the list of free
// indexes and erased without a check.
void BonusCardsPanel::SetCardsValue(int picked) {
    const UISettings& ui = ApplicationManager::config().ui;
    GameDatas& datas = gameData();
    const float r1 = Platform::Random::value();
    std::vector<int> free = {0, 1, 2};
    // Chosen once, before the cards are filled, so the icon shown and the item unlocked in
    // OnClickGetBtn are the same. Null means nothing is left to unlock.
    m_currentItemReward = datas.HasRandomUnlockableContentRemaining() ? datas.SelectRandomUnlockableContent() : nullptr;
    const auto set = [this](int index, ECardRewardType type, int32_t amount) {
        BonusCard* card = m_bonusCardArray[size_t(index)].get();
        if (!card) return;
        card->rewardType = type;
        card->gemValue = amount;
        if (type == ECardRewardType::ITEM && m_currentItemReward)
            card->SetItemIcon(Platform::SpriteAtlas::Get(m_currentItemReward->icon));
    };
    const auto itemOrBig = [&](int index) {
        if (m_currentItemReward) set(index, ECardRewardType::ITEM, 0);
        else set(index, ECardRewardType::BIG_SOFT, BigAmount());
    };
    // Takes the picked card out of the free list, then draws one of the other two at random and
    // leaves the last one in the list. With picked = 1 the list goes from {0, 1, 2} to {0, 2}; if
    // index 0 is drawn, card 0 is the partner and free.front() is 2. It can run once per draw,
    // since `picked` is gone from the list afterwards.
    const auto takePartner = [&free, picked]() {
        free.erase(std::find(free.begin(), free.end(), picked));
        const size_t j = size_t(Platform::Random::Range(0, int(free.size())));
        const int partner = free[j];
        free.erase(free.begin() + long(j));
        return partner;
    };
    // The picked card gets the item. With a rate of 0.25, r1 = 0.2 ends here and r1 = 0.6 goes on
    // to the second draw.
    if (r1 <= ui.bonusCardItemDropRate) {
        itemOrBig(picked);
        set(takePartner(), ECardRewardType::BIG_SOFT, BigAmount());
        set(free.front(), ECardRewardType::SMALL_SOFT, SmallAmount());
        return;
    }
    const float r2 = Platform::Random::value();
    // This rate counts only for the draws that missed the item. With an item rate of 0.25 and 0.4
    // here, a uniform draw puts the big sum under the picked card in 0.75 x 0.4 = 0.3 of the
    // cases.
    if (r2 <= ui.bonusCardGemBestGemDropRate) {
        set(picked, ECardRewardType::BIG_SOFT, BigAmount());
        set(takePartner(), ECardRewardType::SMALL_SOFT, SmallAmount());
    } else {
        set(picked, ECardRewardType::SMALL_SOFT, SmallAmount());
        set(takePartner(), ECardRewardType::BIG_SOFT, BigAmount());
    }
    // The prize the player missed lies under the last card, where it can still be taken later.
    itemOrBig(free.front());
}

// ---- picking and revealing ----

void BonusCardsPanel::OnFirstChoiceRevealed(int p_indexRevealed) {
    // The event reaches this handler whether or not the panel is showing, and the index is used on
    // the array unchecked further on.
    if (!gameObject()->activeInHierarchy() || p_indexRevealed < 0 || p_indexRevealed >= int(m_bonusCardArray.size()))
        return;
    // Only the first pick of a showing draws; later cards come through their free reveals.
    if (!CanClick() || m_currentCardSelected) return;
    CanClick(false);
    // The values have to be in the cards before RevealCR starts turning them over.
    SetCardsValue(p_indexRevealed);
    m_currentCardSelected = m_bonusCardArray[size_t(p_indexRevealed)];
    StartCoroutine(RevealCR(p_indexRevealed));
}

// The other two cards turn at 0.15 and 0.3 seconds and the picked one zooms 0.5 seconds later,
// about 0.8 seconds after the pick. Clicks stay blocked throughout; onCardZoomFinishedAction
// allows them again.
Platform::Coroutine BonusCardsPanel::RevealCR(int picked) {
    if (BonusCard* card = m_bonusCardArray[size_t(picked)].get()) card->QuickBounce();
    RewardFeel::Haptic(Platform::HapticPattern::LightImpact);
    for (size_t i = 0; i < m_bonusCardArray.size(); ++i) {
        if (int(i) == picked) continue;
        co_await Platform::WaitForSeconds{kOtherFlipWait};
        // The reference is read again after each wait, as the card may have gone in the meantime.
        if (BonusCard* card = m_bonusCardArray[i].get()) card->SimpleFlipCard();
    }
    co_await Platform::WaitForSeconds{kZoomWait};
    if (BonusCard* card = m_bonusCardArray[size_t(picked)].get()) {
        ZoomCard(*card);
        card->FlipAndGetCard();
    }
}

// Used for the first pick and for the later free cards. It moves only the card's body, not the
// card itself; ReturnHome is called on every card when the panel hides.
void BonusCardsPanel::ZoomCard(BonusCard& card) {
    if (Platform::UI::Image* veil = m_zoomModal.get()) {
        veil->gameObject()->SetActive(true);
        // A fade-out from the previous take may still be running on the same colour.
        m_zoomModalFadeTween.Kill();
        m_zoomModalFadeTween = Platform::UI::UITweens::ColorTo(*veil, m_zoomModalColor, kVeilFade);
    }
    RectTransform* body = card.m_cardTfm.get();
    RectTransform* zoomed = m_zoomedCardParent.get();
    if (!body || !zoomed) return;
    // Once the body hangs under the zoom parent its anchored position counts from there, so
    // sliding to zero brings it to that parent's anchor.
    body->SetParent(zoomed, true);
    m_cardMoveTween.Kill();
    m_cardMoveTween = Platform::UI::UITweens::AnchorPos(*body, glm::vec2(0.0f), kCardSlide).SetEase(Platform::EaseType::OutQuad);
}

// Second half of a reveal: plays the effect for the reward type, brings in the buttons and allows
// clicks again, so the get button can work.
void BonusCardsPanel::onCardZoomFinishedAction() {
    BonusCard* card = m_currentCardSelected.get();
    if (!card || !gameObject()->activeInHierarchy()) return;
    CanClick(true);
    // The enum value is the index into the effects; a value past the end of the array plays
    // without one.
    const auto type = size_t(card->rewardType);
    RewardFeel::Gain(type < m_revealPSArray.size() ? m_revealPSArray[type].get() : nullptr,
                     Platform::HapticPattern::MediumImpact, Brindo::UI::UISounds::Sound::Reward);
    if (Brindo::UI::PushButton* equip = m_autoEquipBtn.get())
        equip->gameObject()->SetActive(card->rewardType == ECardRewardType::ITEM);
    // Equipping is preselected at every zoom, whatever was chosen for an earlier card.
    if (Platform::GameObject* tick = m_autoEquipTickGO.get()) tick->SetActive(true);
    Platform::UI::CanvasGroup* group = m_zoomBtnCanvasGroup.get();
    RectTransform* rect = m_zoomBtnContainerRect.get();
    if (!group || !rect) return;
    m_zoomBtnMoveTween.Kill();
    // A fade-out from the last take ends by switching this group off, so it must not run on while
    // the buttons come in.
    m_zoomBtnFadeTween.Kill();
    group->gameObject()->SetActive(true);
    group->alpha(1.0f);
    // Starts 300 units above the resting place and slides down to it: for a resting y of -500 that
    // is from -200 to -500.
    rect->anchoredPosition(m_btnGroupPos + glm::vec2(0.0f, kButtonsRaise));
    m_zoomBtnMoveTween = Platform::UI::UITweens::AnchorPos(*rect, m_btnGroupPos, kButtonsSlide).SetEase(Platform::EaseType::OutQuad);
}

// Changes only the tick; OnClickGetBtn reads it at the moment of the take.
void BonusCardsPanel::OnClickAutoEquip() {
    if (Platform::GameObject* tick = m_autoEquipTickGO.get()) tick->SetActive(!tick->activeSelf());
}

// ---- taking ----

void BonusCardsPanel::OnClickGetBtn() {
    BonusCard* card = m_currentCardSelected.get();
    // A take is under way once clicks are blocked; a card is taken once.
    if (!card || card->isClaimed || !CanClick()) return;
    // The reward is granted here, before the animation, so leaving the panel during GetCR doesn't
    // lose it.
    if (card->rewardType == ECardRewardType::ITEM) {
        if (const UnlockableContent* item = m_currentItemReward) {
            gameData().UnlockContent(*item);
            if (AutoEquip()) gameData().SetCurrentUnlockableContent(*item);
            RewardFeel::LogItem(kSource, item->unlockableContentType, gameData().GetContentIndex(*item));
        }
    } else {
        // The sum is held at 0 or more before the cast, since a negative one would turn into a
        // huge unsigned number: -5 would become 18446744073709551611.
        ApplicationManager::AddSoftCurrency(uint64_t(std::max<int32_t>(card->gemValue, 0)));
        RewardFeel::LogCoins(kSource, uint64_t(std::max<int32_t>(card->gemValue, 0)));
    }
    StartCoroutine(GetCR());
}

// Plays the take, then decides what comes next: leave, offer the other cards, or wait for another
// choice. The waits are shorter than the card's flight, so the next step starts while the card is
// still on its way out, about 0.85 seconds after the click.
Platform::Coroutine BonusCardsPanel::GetCR() {
    CanClick(false);
    // Kept for the whole coroutine, so the loop over the free reveals below can leave out the card
    // just taken.
    BonusCard* card = m_currentCardSelected.get();
    if (card) card->QuickBounce();
    RewardFeel::Gain(m_claimPS.get(), Platform::HapticPattern::Success,
                     card && card->rewardType == ECardRewardType::ITEM ? Brindo::UI::UISounds::Sound::Reward
                                                                      : Brindo::UI::UISounds::Sound::Coins);
    co_await Platform::WaitForSeconds{kTakeWait};
    if (Platform::UI::Image* veil = m_zoomModal.get()) {
        m_zoomModalFadeTween.Kill();
        // The callback holds a reference instead of a raw pointer, because the object may be gone
        // when the fade ends. Switching the veil off matters: left on and clear, it would still
        // catch the touches meant for the cards.
        Platform::Ref<Platform::GameObject> veilObject(veil->gameObject());
        m_zoomModalFadeTween = Platform::UI::UITweens::ColorTo(*veil, m_zoomModalClearColor, kVeilFade).OnComplete([veilObject] {
            if (Platform::GameObject* go = veilObject.get()) go->SetActive(false);
        });
    }
    if (Platform::UI::CanvasGroup* group = m_zoomBtnCanvasGroup.get()) {
        m_zoomBtnFadeTween.Kill();
        Platform::Ref<Platform::GameObject> groupObject(group->gameObject());
        m_zoomBtnFadeTween = Platform::UI::UITweens::Fade(*group, 0.0f, kButtonsFade)
                                 .SetEase(Platform::EaseType::Linear)
                                 .OnComplete([groupObject] {
                                     if (Platform::GameObject* go = groupObject.get()) go->SetActive(false);
                                 });
    }
    if (card)
        if (RectTransform* body = card->m_cardTfm.get()) {
            m_cardMoveTween.Kill();
            m_cardMoveTween = Platform::UI::UITweens::AnchorPosY(*body, kCardFlyTo, kCardFly).SetEase(Platform::EaseType::InSine);
        }
    co_await Platform::WaitForSeconds{kAfterFlyWait};
    // Without ads there are no free reveals to offer, so one take ends the showing.
    if (!appConfig().enableAds) {
        OnClickContinueBtn();
        co_return;
    }
    Brindo::UI::PushButton* next = m_continueBtn.get();
    // On the second and third take the button is already on, and this part is skipped.
    if (next && !next->gameObject()->activeSelf()) {
        // The first take of the showing: the banner grows, the free reveals slide in.
        if (RectTransform* mask = m_bannerMaskRectTfm.get()) {
            m_bannerTween.Kill();
            m_bannerTween = Platform::UI::UITweens::Size(*mask, Platform::UI::Axis::Vertical, m_maskSizeDelta.y + kBannerExtra,
                                                         kBannerExtraGrow)
                                .SetEase(Platform::EaseType::OutQuad);
        }
        for (const auto& ref : m_bonusCardArray) {
            BonusCard* other = ref.get();
            if (!other || other == card) continue;
            other->ShowRVBtn();
            co_await Platform::WaitForSeconds{kFreeButtonEvery};
        }
        // One more pause after the last free button: with two cards left, "continue" appears about
        // 0.6 seconds after the first of them.
        co_await Platform::WaitForSeconds{kFreeButtonEvery};
        next->gameObject()->SetActive(true);
        if (Platform::UI::Text* label = m_continueBtnText.get()) {
            label->color(m_tempTextColor);
            m_textColorTween.Kill();
            m_textColorTween = Platform::UI::UITweens::Fade(*label, kContinueLabelAlpha, kContinueLabelFade)
                                   .SetEase(Platform::EaseType::Linear);
        }
    }
    // Marked only after all the waits; until then the blocked clicks are what prevents a second
    // take. The selection can't have moved on, as choosing another card needs clicks too.
    if (BonusCard* taken = m_currentCardSelected.get()) taken->isClaimed = true;
    // An empty slot counts as taken, or the panel would wait for a card that can't be picked.
    const bool allTaken = std::all_of(m_bonusCardArray.begin(), m_bonusCardArray.end(), [](const auto& ref) {
        const BonusCard* c = ref.get();
        return !c || c->isClaimed;
    });
    if (allTaken) OnClickContinueBtn();
    else CanClick(true);
}

// Nothing is drawn here: the card keeps the reward it got at the first pick and already lies face
// up, so it zooms without a flip.
void BonusCardsPanel::OnClickGetFreeRV(BonusCard* p_cardClicked) {
    if (!p_cardClicked || !gameObject()->activeInHierarchy() || !CanClick() || p_cardClicked->isClaimed) return;
    CanClick(false);
    // Set before the zoom, because the zoom handler, the get button and GetCR all work on the
    // selected card.
    m_currentCardSelected = p_cardClicked;
    ZoomCard(*p_cardClicked);
    p_cardClicked->ZoomAlreadyFlippedCard();
}

// ---- leaving ----

void BonusCardsPanel::OnClickContinueBtn() {
    CanClick(false);
    Brindo::UI::MainSceneUIManager* manager = UIManager();
    const Brindo::UI::AUIPanel* root = manager ? manager->rootPanel() : nullptr;
    if (!root) return;
    // The level is loaded from the callback, once the fade covers the screen, so the change isn't
    // seen.
    manager->OpenPanelWithFade(root->GetType(), [this] { OnFadeInComplete(); }, 0.0f, false, true);
}

void BonusCardsPanel::OnFadeInComplete() {
    if (GameManager* game = GameManager::Instance()) game->SetTargetLevelAndLoadLevel();
}

} // namespace Brindo::Scene::MainScene::UI
