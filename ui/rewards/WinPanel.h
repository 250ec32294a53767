#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/AUIPanel.h"

namespace Platform {
class Animator;
class ParticleSystem;
}
namespace Platform::UI {
class Text;
}
namespace Brindo {
struct UnlockableContent;
}
namespace Brindo::UI {
class CurrencyCounter;
class MainSceneUIManager;
class MoveAndFadeRectTransform;
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

class ItemUnlockGauge;

// The full-screen panel after a won level: the level's caption, the coins earned counted up,
// the item gauge filled one step (a completed gauge gives its item through the item-unlock
// popup), and the collect of the coins, plain or five-fold, with a later "no thanks" beside
// the five-fold one. After the collect it leads to the chest room with three keys held, else
// to the bonus cards when they are on, else to the menu behind the fade while the next level
// loads. The back key does nothing here.
class WinPanel : public Brindo::UI::AUIPanel {
public:
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kHideTrigger = "Hide";
    static constexpr int32_t kVIPMultiplier = 5;
    static constexpr float kBurstWait = 0.1f;
    static constexpr float kAfterCollectWait = 0.6f;
    static constexpr float kNoThanksWait = 0.2f;
    static constexpr float kHideWait = 0.7f;
    static constexpr int32_t kKeysForChestRoom = 3;

    // ---- authored ----
    Platform::Ref<Platform::Animator> m_animator;
    Platform::Ref<Platform::ParticleSystem> m_burstPS;
    Platform::Ref<Platform::UI::Text> m_levelText;
    std::vector<Platform::Ref<Brindo::UI::MoveAndFadeRectTransform>> m_otherContainerDisplayArray;
    float m_otherContainerDisplayShowDelay = 0.5f;
    float m_otherContainerDisplayFrq = 0.15f;
    std::vector<Platform::Ref<Brindo::UI::CurrencyCounter>> m_counterDisplayArray;
    float m_counterDisplayShowDelay = 0.5f;
    float m_counterDisplayFrq = 0.15f;
    Platform::Ref<Brindo::UI::CurrencyCounter> m_currencyGainCounterDisplay;
    bool m_currencyGainCounterUseTweenInAdditionToAnimatorShow = false;
    float m_currencyGainCounterShowDelay = 0.5f;
    Platform::Ref<ItemUnlockGauge> m_itemUnlockManager;
    Platform::Ref<Brindo::UI::MoveAndFadeRectTransform> m_itemUnlockGaugeMoveAndFade;
    bool m_itemGaugeUseTweenInAdditionToAnimatorShow = true;
    float m_itemGaugeShowDelay = 2.0f;
    float m_itemGaugeUpdateDelay = 2.0f;
    bool m_itemGaugeHideOnFinish = true;
    Platform::Ref<Brindo::UI::MoveAndFadeRectTransform> m_btnContainerMove;
    float m_btnContainerShowDelay = 1.5f;
    bool m_showSimpleCollectOnly = false;
    Platform::Ref<Brindo::UI::PushButton> m_normalCollectBtn;
    Platform::Ref<Brindo::UI::PushButton> m_VIPCollectBtn;
    Platform::Ref<Brindo::UI::PushButton> m_noThanksBtn;
    Platform::Ref<Platform::ParticleSystem> m_collectPS;  // may be empty: coins paid out

    Brindo::UI::MainSceneUIManager* UIManager() const;

    // Prepares the panel for the win just reported, right after it was opened.
    void Init();
    void OnClickCollect();
    void OnClickVIPCollect();
    void OnClickNoThanks();
    void OnUnlockGaugeFinished(bool p_completed);
    // Where the player goes after the collect.
    void OpenNextPanel();
    void OnFadeInComplete();

    int32_t collectedCurrency() const { return m_collectedCurrency; }
    const UnlockableContent* currentGaugeUnlockableReward() const { return m_currentGaugeUnlockableReward; }
    bool showChestRoomPanelOnHide() const { return m_showChestRoomPanelOnHide; }
    bool showBonusCardPanelOnHide() const { return m_showBonusCardPanelOnHide; }

    void Awake() override;
    void OnDestroy() override;
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    Platform::Coroutine ShowPanelCR(float p_delay, bool p_instant) override;
    Platform::Coroutine HidePanelCR(float p_delay, bool p_instant) override;

private:
    void ChooseButtons();
    void StartButtonAppearance();
    Platform::Coroutine ButtonAppearanceCR();
    Platform::Coroutine DelayedAppearanceCR(Platform::Ref<Brindo::UI::PushButton> button, float delay);
    Platform::Coroutine CollectCR(int32_t amount, Platform::Ref<Brindo::UI::PushButton> button);
    Platform::Coroutine NoThanksCR(int32_t amount);
    // The completed gauge's item, through the item-unlock popup; then the buttons.
    void GrantGaugeItem();
    void PayOut(int32_t amount);

    int32_t m_collectedCurrency = 0;
    const UnlockableContent* m_currentGaugeUnlockableReward = nullptr;  // kept from win to win
    bool m_showChestRoomPanelOnHide = false;
    bool m_showBonusCardPanelOnHide = false;
    float m_collectDuration = 0.0f;  // read once, when the panel is created
    Platform::WaitForSeconds m_burstWFS{0.0}, m_otherContainerShowWFS{0.0}, m_otherContainerFrqWFS{0.0},
        m_counterShowWFS{0.0}, m_counterFrqWFS{0.0}, m_gainCounterShowWFS{0.0}, m_itemGaugeShowWFS{0.0},
        m_itemGaugeUpdateWFS{0.0}, m_btnContainerShowWFS{0.0};
    Platform::CoroutineHandle m_buttonAppearance, m_noThanksAppearance, m_collect;
    Platform::Subscription m_gaugeFinished, m_normalClick, m_vipClick, m_noThanksClick;
};

} // namespace Brindo::Scene::MainScene::UI
