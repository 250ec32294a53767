#pragma once
#include <cstdint>

#include "data/CatalogueEnums.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "ui/framework/AUIPopup.h"

namespace Platform {
class GameObject;
class ParticleSystem;
}
namespace Platform::UI {
class Image;
class RectTransform;
}
namespace Brindo {
struct UnlockableContent;
}
namespace Brindo::UI {
class CurrencyCounter;
class MainSceneUIManager;
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

// Presents one gift and lets the player claim it: an item of the catalogue (unlocked,
// and equipped when the auto-equip tick is on) or, without an item, a sum of coins. The
// main menu opens it once a day as a one-time offer, the chest room for a chest's item.
// The back key does not close it: only a claim ends it.
class ItemUnlockPopup : public Brindo::UI::AUIPopup {
public:
    static constexpr float kVeilShowDuration = 0.5f;
    static constexpr float kPunch = 0.15f;
    static constexpr float kPunchDuration = 0.5f;
    static constexpr int kPunchVibrato = 5;
    static constexpr float kPunchElasticity = 0.5f;
    static constexpr float kItemCloseDelay = 1.0f;

    // ---- authored ----
    Platform::Ref<Platform::UI::Image> m_modalImg;
    Platform::Ref<Platform::UI::RectTransform> m_mainContainerRectTfm;
    Platform::AnimationCurve m_showCurve;
    Platform::Ref<Platform::ParticleSystem> m_openPS;  // may be empty
    Platform::Ref<Platform::GameObject> m_classicTitleGO;
    Platform::Ref<Platform::GameObject> m_oneTimeOfferTitleGO;
    Platform::Ref<Platform::UI::Image> m_icon;
    Platform::Ref<Platform::GameObject> m_iconBackdropGO;  // may be empty: shown with the icon
    Platform::Ref<Platform::GameObject> m_softCurrencyContainer;
    Platform::Ref<Brindo::UI::CurrencyCounter> m_softCounter;
    Platform::Ref<Platform::ParticleSystem> m_claimPS;  // may be empty
    Platform::Ref<Brindo::UI::PushButton> m_autoEquipBtn;  // may be empty
    Platform::Ref<Platform::GameObject> m_tickAutoEquipGO;
    Platform::Ref<Brindo::UI::PushButton> m_simpleClaimBtn;
    Platform::Ref<Brindo::UI::PushButton> m_claimVIPBtn;  // may be empty

    bool AutoEquip() const;
    void AutoEquip(bool value);

    // Fills the popup, right after it was opened. `_content` null: a coin gift.
    // `_noRVClaim` forbids the reward-offer claim (the simple claim is offered instead).
    virtual void Init(ClaimType _popupType, const UnlockableContent* _content, Brindo::UI::MainSceneUIManager* _uiManager,
                      bool _isOneTimeOffer, bool _noRVClaim);
    // Grants the gift and closes.
    virtual void GetRewards();
    // Who gives the gift, as the log line of its claim names it ("gift" until set; each
    // showing starts again from "gift"). Set after `Init`.
    void rewardSource(const char* source) { m_rewardSource = source; }
    const char* rewardSource() const { return m_rewardSource; }

    void OnClickEquipBtn();
    void OnClickSimpleOrVIPClaimBtn();

    ClaimType claimType() const { return m_claimType; }
    UnlockableContentType unlockItemType() const { return m_unlockItemType; }
    int32_t unlockableContentId() const { return m_unlockableContentId; }
    bool coinGift() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ResetToHiddenValue() override;
    Platform::Coroutine ShowPopupCR(float _delay, bool _instant) override;
    Platform::Coroutine HidePopupCR(float _delay, bool _instant) override;

private:
    void KillTweens();
    void Punch(Platform::UI::RectTransform* target);

    static constexpr const char* kGiftSource = "gift";

    ClaimType m_claimType = ClaimType::Shop;
    const char* m_rewardSource = kGiftSource;
    UnlockableContentType m_unlockItemType = UnlockableContentType::TYPE1;
    int32_t m_unlockableContentId = -1;
    Platform::Ref<Brindo::UI::MainSceneUIManager> m_uiManager;
    Platform::Color m_modalColor;
    Platform::Tween m_modalTween, m_containerTween, m_itemScaleTween;
    Platform::Subscription m_equipClick, m_simpleClaimClick, m_vipClaimClick;
};

} // namespace Brindo::Scene::MainScene::UI
