#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "ui/framework/AUIPanel.h"
#include "ui/rewards/BonusCard.h"

namespace Platform {
class GameObject;
class ParticleSystem;
}
namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}
namespace Brindo {
struct UnlockableContent;
}
namespace Brindo::UI {
class MainSceneUIManager;
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

// Three face-down cards after a win without three keys. The player picks one: the rewards
// are drawn then (an item, a big and a small sum of coins), the other two are turned over
// and the picked one is zoomed for its get button. After the first take each other card can
// be turned and taken for free through a reward offer; "CONTINUE", or the third card taken,
// leads to the menu behind the fade while the next level loads.
class BonusCardsPanel : public Brindo::UI::AUIPanel {
public:
    using ECardRewardType = BonusCard::ECardRewardType;
    static constexpr float kBounceStartWait = 0.1f;
    static constexpr float kBounceEvery = 0.15f;
    static constexpr float kBannerGrow = 1.5f;
    static constexpr float kOtherFlipWait = 0.15f;
    static constexpr float kZoomWait = 0.5f;
    static constexpr float kVeilFade = 0.5f;
    static constexpr float kCardSlide = 1.0f;
    static constexpr float kButtonsRaise = 300.0f;
    static constexpr float kButtonsSlide = 0.4f;
    static constexpr float kTakeWait = 0.5f;
    static constexpr float kButtonsFade = 0.2f;
    static constexpr float kCardFlyTo = 2200.0f;
    static constexpr float kCardFly = 0.6f;
    static constexpr float kAfterFlyWait = 0.35f;
    static constexpr float kBannerExtra = 100.0f;
    static constexpr float kBannerExtraGrow = 0.4f;
    static constexpr float kFreeButtonEvery = 0.2f;
    static constexpr float kContinueLabelAlpha = 0.7f;
    static constexpr float kContinueLabelFade = 1.0f;
    static constexpr float kHideWait = 0.4f;

    // ---- authored ----
    Platform::Ref<Platform::UI::RectTransform> m_bannerMaskRectTfm;
    std::array<Platform::Ref<BonusCard>, 3> m_bonusCardArray;
    Platform::Ref<Platform::UI::RectTransform> m_zoomedCardParent;
    Platform::Ref<Platform::UI::Image> m_zoomModal;  // catches the touches meant for the cards under it
    std::array<Platform::Ref<Platform::ParticleSystem>, BonusCard::kRewardTypes> m_revealPSArray;
    Platform::Ref<Platform::ParticleSystem> m_claimPS;
    Platform::Ref<Platform::UI::CanvasGroup> m_zoomBtnCanvasGroup;
    Platform::Ref<Platform::UI::RectTransform> m_zoomBtnContainerRect;
    Platform::Ref<Brindo::UI::PushButton> m_autoEquipBtn;
    Platform::Ref<Platform::GameObject> m_autoEquipTickGO;
    Platform::Ref<Brindo::UI::PushButton> m_getBtn;
    Platform::Ref<Brindo::UI::PushButton> m_continueBtn;
    Platform::Ref<Platform::UI::Text> m_continueBtnText;

    Brindo::UI::MainSceneUIManager* UIManager() const;

    // Does nothing: the panel prepares itself when it is switched on.
    void Init() {}
    void OnFirstChoiceRevealed(int p_indexRevealed);
    void OnClickGetFreeRV(BonusCard* p_cardClicked);
    void onCardZoomFinishedAction();
    void OnClickGetBtn();
    void OnClickContinueBtn();
    void OnClickAutoEquip();
    void OnFadeInComplete();
    // Draws the three rewards, `picked` being the card the player chose.
    void SetCardsValue(int picked);

    BonusCard* currentCardSelected() const { return m_currentCardSelected.get(); }
    const UnlockableContent* currentItemReward() const { return m_currentItemReward; }
    bool AutoEquip() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool OnBackAction() override { return false; }
    Platform::Coroutine ShowPanelCR(float p_delay, bool p_instant) override;
    Platform::Coroutine HidePanelCR(float p_delay, bool p_instant) override;

private:
    Platform::Coroutine IdleBounceCR();
    Platform::Coroutine RevealCR(int picked);
    Platform::Coroutine GetCR();
    void ZoomCard(BonusCard& card);
    void KillTweens();
    int32_t BigAmount() const;
    int32_t SmallAmount() const;

    Platform::Ref<BonusCard> m_currentCardSelected;
    const UnlockableContent* m_currentItemReward = nullptr;
    glm::vec2 m_maskSizeDelta{0.0f};
    Platform::Color m_zoomModalColor, m_zoomModalClearColor;
    glm::vec2 m_btnGroupPos{0.0f};
    Platform::Color m_tempTextColor{1.0f, 1.0f, 1.0f, 0.0f};
    Platform::Tween m_zoomBtnMoveTween, m_zoomBtnFadeTween, m_zoomModalFadeTween, m_cardMoveTween, m_textColorTween,
        m_bannerTween;
    Platform::Subscription m_revealed, m_freeAsked, m_zoomed, m_getClick, m_continueClick, m_equipClick;
};

} // namespace Brindo::Scene::MainScene::UI
