#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Animator;
class GameObject;
struct Sprite;
}
namespace Platform::UI {
class Image;
class RectTransform;
class Text;
}
namespace Brindo::UI {
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

// One card of the bonus cards, on the card's body: face down and bouncing until picked, then
// turned over on its reward (an item, or a small or big sum of coins); a reward-offer button
// under it turns it for free once the first card is taken.
class BonusCard : public Platform::Behaviour {
public:
    enum class ECardRewardType : int32_t { ITEM = 0, SMALL_SOFT = 1, BIG_SOFT = 2 };
    static constexpr int kRewardTypes = 3;

    static constexpr const char* kLoopBounce = "loopBounce";
    static constexpr const char* kBounce = "Bounce";
    static constexpr const char* kFlip = "Flip";
    static constexpr const char* kZoom = "Zoom";
    static constexpr float kRVBtnRaise = 100.0f;
    static constexpr float kRVBtnSlide = 0.4f;

    // Shared by all cards.
    static inline Platform::Event<int> onClickAndRevealAction;      // a face-down card picked
    static inline Platform::Event<BonusCard*> onTryGetFreeRVAction;  // a free reveal asked for
    static inline Platform::Event<> onCardZoomFinishedAction;

    // ---- authored ----
    int32_t m_btnIndex = 0;
    Platform::Ref<Brindo::UI::PushButton> m_mainCardPushBtn;
    std::array<Platform::Ref<Platform::GameObject>, kRewardTypes> m_frontFaceGOArray;
    Platform::Ref<Platform::UI::Image> m_itemImg;
    std::array<Platform::Ref<Platform::UI::Text>, 2> m_gemValueTxtArray;
    Platform::Ref<Platform::UI::RectTransform> m_cardTfm;      // the body, moved to the zoom
    Platform::Ref<Platform::Animator> m_cardAnimator;          // on the body
    Platform::Ref<Platform::UI::RectTransform> m_cardParentRect;
    Platform::Ref<Platform::GameObject> m_backGO;              // the back, over the faces until turned
    Platform::Ref<Brindo::UI::PushButton> m_AnotherCardFreeRVBtn;
    Platform::Ref<Platform::UI::RectTransform> m_AnotherCardFreeRVBtnRect;

    // ---- set by the draw ----
    ECardRewardType rewardType = ECardRewardType::SMALL_SOFT;
    int32_t gemValue = 0;
    bool isClaimed = false;

    // The body back in its home slot, at rest (it is moved to the zoom while picked).
    void ReturnHome();
    void SetLoopBounce(bool value);
    void OnClickToReveal();
    void QuickBounce();
    void SetItemIcon(const Platform::Sprite* sprite);
    // Turns it over and zooms it (the picked card).
    void FlipAndGetCard();
    // Turns it over where it lies.
    void SimpleFlipCard();
    void ZoomAlreadyFlippedCard();
    // Events of the card's clips: halfway through a turn, and at the end of the zoom.
    void OnFlipHalfAE();
    void OnZoomFinishedAE();
    // The free-reveal button in place of the card's own.
    void ShowRVBtn();
    void OnClickGetFreeRV();

    bool faceUp() const { return m_faceUp; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowFace();

    glm::vec2 m_RVBtnPos{0.0f};
    bool m_faceUp = false;
    Platform::Tween m_rvBtnTween;
    Platform::Subscription m_mainClick, m_freeClick;
};

} // namespace Brindo::Scene::MainScene::UI
