#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/AClosablePopup.h"

namespace Platform {
class Animator;
}
namespace Brindo::UI {
class MainSceneUIManager;
class MoveAndFadeRectTransform;
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

// The popup over the in-game display after a lost level: a second chance (the rider revived
// where it fell, or the level started again, as authored), or the skip of the level when
// the opener asks for it, and a decline. Every choice but the revive goes back to the menu
// behind the fade, with the same level loaded again (the next one after a skip).
class LosePopup : public Brindo::UI::AClosablePopup {
public:
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kHideTrigger = "Hide";
    static constexpr float kChoiceCloseDelay = 0.3f;
    static constexpr float kDeclineCloseDelay = 0.2f;
    static constexpr float kReviveAfterHide = 0.25f;
    static constexpr float kInstantAnimatorSpeed = 100.0f;

    // ---- authored ----
    Platform::Ref<Platform::Animator> m_animator;
    Platform::Ref<Brindo::UI::MoveAndFadeRectTransform> m_btnContainerMove;
    bool m_useReviveNotRetry = false;
    Platform::Ref<Brindo::UI::PushButton> m_reviveVIPBtn;
    Platform::Ref<Brindo::UI::PushButton> m_retryVIPBtn;
    Platform::Ref<Brindo::UI::PushButton> m_skipVIPBtn;
    Platform::Ref<Brindo::UI::PushButton> m_noThanksBtn;
    Platform::Ref<Brindo::UI::PushButton> m_nextBtn;
    bool m_showOnlyNextBtn = false;

    Brindo::UI::MainSceneUIManager* UIManager() const;

    // Chooses the buttons, right after the popup was opened; `_showSkipBtnInRV` offers the
    // skip instead of the second chance.
    void Init(bool _showSkipBtnInRV);
    void OnClickRetryFakeOrVIP();
    void OnClickSkipFakeOrVIP();
    void OnClickNoThanks();
    void FadeToMainMenuAndLoadLevel();
    void OnFadeInComplete();

    bool retryOrReviveValidated() const { return m_retryOrReviveValidated; }
    bool skipValidated() const { return m_skipValidated; }

    void Awake() override;
    void OnEnable() override;
    void ResetToHiddenValue() override;
    Platform::Coroutine ShowPopupCR(float _delay, bool _instant) override;
    Platform::Coroutine HidePopupCR(float _delay, bool _instant) override;
    void OnDestroy() override;

private:
    bool m_retryOrReviveValidated = false;
    bool m_skipValidated = false;
    Platform::Subscription m_reviveClick, m_retryClick, m_skipClick, m_noThanksClick, m_nextClick;
};

} // namespace Brindo::Scene::MainScene::UI
