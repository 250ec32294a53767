#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "ui/framework/AUIPanel.h"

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

class ChestBehaviour;
class ChestIntroKey;

// The reward for three keys: nine chests, one with the best reward shown on a banner (an
// item, or the largest amount of coins), the others with coins. Each key opens a chest;
// when the three are spent a reward offer gives three more, once. The saved keys go back
// to 0 at the first chest; the room ends behind the fade while the next level loads.
class ChestRoomPanel : public Brindo::UI::AUIPanel {
public:
    static constexpr int32_t kKeys = 3;
    static constexpr int32_t kMostKeys = 2 * kKeys;  // with the extra ones
    static constexpr float kIntroKeyGap = 0.3f;
    static constexpr float kIntroAfterKeys = 1.0f;
    static constexpr float kIntroFadeDelay = 0.5f;
    static constexpr float kIntroFade = 1.0f;
    static constexpr float kBannerGrow = 1.0f;
    static constexpr float kGroupTween = 0.5f;
    static constexpr float kGroupOffset = 150.0f;
    static constexpr float kKeyScale = 0.5f;
    static constexpr float kItemPopupWait = 1.2f;
    static constexpr float kCoinsWait = 0.5f;
    static constexpr float kAfterItemQuit = 1.0f;
    static constexpr float kAfterCoinsQuit = 0.7f;  // after the counter time

    // ---- authored ----
    Platform::Ref<Platform::UI::CanvasGroup> m_introKeyCanvasGroup;
    std::vector<Platform::Ref<ChestIntroKey>> m_introKeyArray;
    Platform::Ref<Platform::UI::CanvasGroup> m_bestRewardCanvasGroup;
    Platform::Ref<Platform::UI::RectTransform> m_bestRewardRectTfm;
    Platform::Ref<Platform::UI::Image> m_bestRewardCheck;
    Platform::Ref<Platform::GameObject> m_coinsRewardHolder;
    Platform::Ref<Platform::UI::Text> m_coinsRewardText;
    Platform::Ref<Platform::GameObject> m_skinRewardHolder;
    Platform::Ref<Platform::UI::Image> m_skinRewardImage;
    Platform::Ref<Platform::UI::RectTransform> m_chestBannerRctTfm;
    std::vector<Platform::Ref<ChestBehaviour>> m_chestBehaviours;
    Platform::Ref<Platform::UI::CanvasGroup> m_keyContainerCanvasGroup;
    Platform::Ref<Platform::UI::RectTransform> m_keyContainerRectTfm;
    std::vector<Platform::Ref<Platform::UI::RectTransform>> m_keyRectTfmArray;
    Platform::Ref<Platform::UI::CanvasGroup> m_btnContainerCanvasGroup;
    Platform::Ref<Platform::UI::RectTransform> m_btnContainerRectTfm;
    Platform::Ref<Brindo::UI::PushButton> m_rewardedKeysButton;
    Platform::Ref<Brindo::UI::PushButton> m_noThanksBtn;
    Platform::Ref<Platform::ParticleSystem> m_coinsPS;      // may be empty: a coin chest paid
    Platform::Ref<Platform::ParticleSystem> m_extraKeysPS;  // may be empty: the three more keys

    Brindo::UI::MainSceneUIManager* UIManager() const;

    // Does nothing: the room prepares itself when it is switched on.
    void Init() {}
    void ChestBehaviourClicked(ChestBehaviour* chest);
    void OnRewardedKeysButtonClicked();
    void QuitPanel() { QuitPanel(0.0f); }
    void QuitPanel(float delay);
    void OnCloseItemPopUp();
    void OnFadeInComplete();

    void InitChests();
    void SetChestInteractable(bool interactable);
    void UpdateKeysDisplay();
    void OnKeyUsed(bool lastChestIsItem);
    void SetBtnVisible(bool p_visible, float p_delay);
    void SetKeysVisible(bool p_visible, float p_delay);
    void SetBestRewardVisible(bool p_visible, float p_delay);

    bool bestRewardIsItem() const { return m_winnable != nullptr; }
    const UnlockableContent* winnable() const { return m_winnable; }
    int32_t remainingKeys() const { return m_remainingKeys; }
    int32_t usedKeys() const { return m_usedKeys; }
    int32_t chestBiggestGemReward() const { return m_chestBiggestGemReward; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool OnBackAction() override { return false; }
    Platform::Coroutine ShowPanelCR(float p_delay, bool p_instant) override;
    Platform::Coroutine HidePanelCR(float p_delay, bool p_instant) override;

private:
    struct Group {
        Platform::Tween fade, slide;
    };
    Platform::Coroutine ChestRewardCR(Platform::Ref<ChestBehaviour> chest);
    void SetGroupVisible(Group& group, Platform::UI::CanvasGroup* canvas, Platform::UI::RectTransform* rect,
                         glm::vec2 shown, float hiddenDrop, bool visible, float delay);
    void ResetGroup(Group& group, Platform::UI::CanvasGroup* canvas, Platform::UI::RectTransform* rect, glm::vec2 shown,
                    float hiddenDrop);

    const UnlockableContent* m_winnable = nullptr;
    int32_t m_remainingKeys = kKeys;
    int32_t m_usedKeys = 0;
    int32_t m_chestBiggestGemReward = 0;
    glm::vec2 m_bannerSizeDelta{0.0f};
    glm::vec2 m_bestRewardAnchorPos{0.0f}, m_KeyContainerPos{0.0f}, m_btnContainerPos{0.0f};
    std::array<Platform::Tween, kKeys> m_keyTweenerArray;
    Group m_bestRewardTweens, m_keyTweens, m_btnTweens;
    Platform::Tween m_introFade, m_bannerTween;
    std::vector<Platform::Subscription> m_chestClicks;
    Platform::Subscription m_extraKeysClick, m_noThanksClick;
};

} // namespace Brindo::Scene::MainScene::UI
