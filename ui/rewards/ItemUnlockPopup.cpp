/*
 * Shows one gift, an item or coins, and grants it when a claim button is clicked. OnEnable resets
 * the popup, Init fills it, and ShowPopupCR brings it in and opens it to clicks. A claim goes to
 * GetRewards, which pays and calls Close; HidePopupCR plays the way out and reports its end. The
 * kind of gift and the auto-equip choice have no field of their own: both are read from whether an
 * authored object is active.
 */
#include "ui/rewards/ItemUnlockPopup.h"

#include <algorithm>

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "platform/core/GameObject.h"
#include "platform/math/Ease.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/rewards/RewardFeel.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

constexpr const char* kCoinFormat = "0";

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
    if (Platform::GameObject* go = object.get()) go->SetActive(active);
}

// For components: the whole game object is switched, not just the component. An empty reference is
// skipped.
template <class C>
void SetActive(const Platform::Ref<C>& component, bool active) {
    if (C* c = component.get()) c->gameObject()->SetActive(active);
}

} // namespace

// The tick object itself holds the setting, so without one the answer is false and a claimed item
// is not equipped.
bool ItemUnlockPopup::AutoEquip() const {
    const Platform::GameObject* tick = m_tickAutoEquipGO.get();
    return tick && tick->activeSelf();
}

void ItemUnlockPopup::AutoEquip(bool value) { SetActive(m_tickAutoEquipGO, value); }

// Reads what Init switched on, so the answer is only meaningful after Init.
bool ItemUnlockPopup::coinGift() const {
    const Platform::GameObject* coins = m_softCurrencyContainer.get();
    return coins && coins->activeSelf();
}

void ItemUnlockPopup::Awake() {
    // The veil's colour as authored, before the reset makes it transparent.
    if (Platform::UI::Image* veil = m_modalImg.get()) m_modalColor = veil->color();
    AUIPopup::Awake();
    if (Brindo::UI::PushButton* equip = m_autoEquipBtn.get())
        m_equipClick = equip->onClick.Subscribe([this] { OnClickEquipBtn(); });
    if (Brindo::UI::PushButton* claim = m_simpleClaimBtn.get())
        m_simpleClaimClick = claim->onClick.Subscribe([this] { OnClickSimpleOrVIPClaimBtn(); });
    // Both claim buttons share one handler; Init shows one of them and hides the other.
    if (Brindo::UI::PushButton* vip = m_claimVIPBtn.get())
        m_vipClaimClick = vip->onClick.Subscribe([this] { OnClickSimpleOrVIPClaimBtn(); });
}

void ItemUnlockPopup::OnEnable() {
    AUIPopup::OnEnable();
    ResetToHiddenValue();
    // Resets the source at each showing, so a caller's own source has to be set after the popup is
    // enabled.
    m_rewardSource = kGiftSource;
    if (m_autoEquipBtn) AutoEquip(true);  // on by default at every showing
}

void ItemUnlockPopup::OnDestroy() {
    // The handlers capture this, so they must not stay subscribed after the popup is gone.
    m_equipClick.Cancel();
    m_simpleClaimClick.Cancel();
    m_vipClaimClick.Cancel();
    KillTweens();
}

void ItemUnlockPopup::KillTweens() {
    m_modalTween.Kill();
    m_containerTween.Kill();
    m_itemScaleTween.Kill();
}

void ItemUnlockPopup::ResetToHiddenValue() {
    // Tweens go first, or one still running would overwrite the hidden values set below.
    KillTweens();
    if (Platform::UI::Image* veil = m_modalImg.get()) veil->color(m_modalColor.WithAlpha(0.0f));
    if (Platform::UI::RectTransform* body = m_mainContainerRectTfm.get()) body->localScale(glm::vec3(0.0f));
    // A punch killed midway can leave its target off scale, so both possible targets return to 1.
    if (Platform::GameObject* coins = m_softCurrencyContainer.get()) coins->transform()->localScale(glm::vec3(1.0f));
    if (Platform::UI::Image* icon = m_icon.get()) icon->transform()->localScale(glm::vec3(1.0f));
}

void ItemUnlockPopup::Init(ClaimType _popupType, const UnlockableContent* _content,
                           Brindo::UI::MainSceneUIManager* _uiManager, bool _isOneTimeOffer, bool _noRVClaim) {
    m_uiManager = _uiManager;
    m_claimType = _popupType;
    SetActive(m_classicTitleGO, !_isOneTimeOffer);
    SetActive(m_oneTimeOfferTitleGO, _isOneTimeOffer);
    const bool item = _content != nullptr;
    SetActive(m_icon, item);
    SetActive(m_iconBackdropGO, item);
    SetActive(m_softCurrencyContainer, !item);
    if (item) {
        // The item is kept as an index and a type, which is what GetRewards needs to unlock it. A
        // coin gift leaves both at their previous values, so check coinGift() before using them.
        m_unlockableContentId = gameData().GetContentIndex(*_content);
        m_unlockItemType = _content->unlockableContentType;
        if (Platform::UI::Image* icon = m_icon.get()) icon->sprite(Platform::SpriteAtlas::Get(_content->icon));
    } else if (Brindo::UI::CurrencyCounter* counter = m_softCounter.get()) {
        counter->SetCurrencyInstant(float(ApplicationManager::config().meta.dailySoftCurrencyGiftValue), "", true,
                                    kCoinFormat);
    }
    // Either reason is enough: with _noRVClaim false but enableAds off, the simple claim is still
    // the one shown.
    const bool offerForbidden = _noRVClaim || !ApplicationManager::config().application.enableAds;
    SetActive(m_autoEquipBtn, item);
    SetActive(m_simpleClaimBtn, offerForbidden);
    SetActive(m_claimVIPBtn, !offerForbidden);
}

Platform::Coroutine ItemUnlockPopup::ShowPopupCR(float _delay, bool /*_instant*/) {
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    if (Platform::UI::Image* veil = m_modalImg.get())
        m_modalTween = Platform::UI::UITweens::ColorTo(*veil, m_modalColor, kVeilShowDuration);
    if (Platform::UI::RectTransform* body = m_mainContainerRectTfm.get())
        m_containerTween = Platform::TransformTweens::Scale(*body, 1.0f, m_showDuration).SetEase(m_showCurve);
    if (Platform::ParticleSystem* ps = m_openPS.get()) {
        // Clears particles left from an earlier showing so the burst starts from nothing.
        ps->Stop(true, Platform::ParticleStopBehavior::StopEmittingAndClear);
        ps->Play();
    }
    // The show tweens are not awaited, so a claim is accepted while the body is still growing.
    CanClick(true);
}

void ItemUnlockPopup::OnClickEquipBtn() { AutoEquip(!AutoEquip()); }

void ItemUnlockPopup::OnClickSimpleOrVIPClaimBtn() {
    // GetRewards closes this gate at once, so further clicks on either button do nothing.
    if (CanClick()) GetRewards();
}

void ItemUnlockPopup::Punch(Platform::UI::RectTransform* target) {
    // Punching again during a punch would start from a distorted scale, so the old one is killed
    // and the scale put back to 1. A null target only stops the old punch.
    m_itemScaleTween.Kill();
    if (!target) return;
    target->localScale(glm::vec3(1.0f));
    m_itemScaleTween =
        Platform::TransformTweens::PunchScale(*target, glm::vec3(kPunch), kPunchDuration, kPunchVibrato, kPunchElasticity);
}

void ItemUnlockPopup::GetRewards() {
    // Must come before the payment: the popup stays visible during the close delay, and a second
    // click would pay again.
    CanClick(false);
    float closeDelay = kItemCloseDelay;
    if (coinGift()) {
        // Negative values become 0 before the unsigned cast, which would turn -1 into
        // 18446744073709551615 coins.
        const int32_t coins = std::max<int32_t>(ApplicationManager::config().meta.dailySoftCurrencyGiftValue, 0);
        ApplicationManager::AddSoftCurrency(uint64_t(coins));
        RewardFeel::LogCoins(m_rewardSource, uint64_t(coins));
        RewardFeel::Gain(m_claimPS.get(), Platform::HapticPattern::Success, Brindo::UI::UISounds::Sound::Coins);
        // The container can be used without a check here, because coinGift() is false when it is
        // empty.
        Punch(Platform::UI::RectTransform::From(m_softCurrencyContainer->transform()));
        // Keeps the popup open for the configured counter time, where an item uses the fixed
        // kItemCloseDelay.
        closeDelay = ApplicationManager::config().ui.defaultCounterGainTimer;
    } else {
        gameData().UnlockContent(m_unlockItemType, m_unlockableContentId);
        RewardFeel::LogItem(m_rewardSource, m_unlockItemType, m_unlockableContentId);
        RewardFeel::Gain(m_claimPS.get(), Platform::HapticPattern::Success, Brindo::UI::UISounds::Sound::Reward);
        // Equipping follows the unlock, so the item is already owned when it becomes the current
        // one.
        if (AutoEquip()) gameData().SetCurrentUnlockableContent(m_unlockItemType, m_unlockableContentId);
        Punch(m_icon ? Platform::UI::RectTransform::From(m_icon->transform()) : nullptr);
    }
    Close(closeDelay, false);
}

Platform::Coroutine ItemUnlockPopup::HidePopupCR(float _delay, bool /*_instant*/) {
    // Repeated here for a hide that did not start from a claim, so nothing can be claimed on the
    // way out.
    CanClick(false);
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    // A show tween may still be running and would pull the veil back toward its full colour
    // against the fade.
    m_modalTween.Kill();
    // The veil fades out with the body, so it doesn't vanish at once when the popup goes.
    if (Platform::UI::Image* veil = m_modalImg.get())
        m_modalTween = Platform::UI::UITweens::Fade(*veil, 0.0f, m_hideDuration);
    m_containerTween.Kill();
    if (Platform::UI::RectTransform* body = m_mainContainerRectTfm.get())
        m_containerTween = Platform::TransformTweens::Scale(*body, 0.0f, m_hideDuration).SetEase(Platform::EaseType::InQuad);
    // The end is reported only after this wait, which leaves the tweens above time to play.
    co_await m_hideDurationWFS;
    OnHideFinished();
}

} // namespace Brindo::Scene::MainScene::UI
