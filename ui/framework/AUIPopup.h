#pragma once
#include <typeindex>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "ui/framework/ActionList.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class CanvasGroup;
class RectTransform;
}

namespace Brindo {
class GameAssets;
class GameDatas;
struct GameSettings;
}

namespace Brindo::UI {

class AUIManager;

// Base of the popups shown over the panels. The interface manager switches a popup on and
// starts its show; the hide switches it off at its end. Switching on and off raises the
// static notifications the manager follows. With a window and a fade group (authored),
// the show fades the popup in and pops the window in with an overshoot; the hide shrinks
// and fades it out.
class AUIPopup : public Platform::Behaviour {
public:
    static inline Platform::Event<AUIPopup*> onPopupOpened;  // any popup's object switched on
    static inline Platform::Event<AUIPopup*> onPopupClosed;  // any popup's object switched off

    // Run once when this popup's object is switched off, then emptied.
    ActionList onClosed;

    // Authored.
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    Platform::Ref<Platform::GameObject> m_blockClickGO;         // may be absent
    Platform::Ref<Platform::UI::RectTransform> m_window;        // may be absent
    Platform::Ref<Platform::UI::CanvasGroup> m_fadeGroup;       // may be absent: veil and window

    static const GameSettings& gameConfig();
    static const GameAssets& gameAssets();
    static GameDatas& gameData();

    // True when the click blocker is off or absent.
    bool CanClick() const;
    void CanClick(bool value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual bool IsClosable() const { return false; }
    virtual void ResetToHiddenValue() {}
    virtual Platform::Coroutine ShowPopupCR(float _delay, bool _instant);
    virtual void OnShowFinished();
    virtual Platform::Coroutine HidePopupCR(float _delay, bool _instant);
    virtual void OnHideFinished();

    // Each stops the running show or hide first.
    void ShowPopup(float _delay, bool _instant);
    void Close(float _delay, bool _instant);

    void SetUIManager(AUIManager* manager);
    AUIManager* UIManager() const;

    bool showing() const { return m_showCoroutine.running(); }
    bool hiding() const { return m_hideCoroutine.running(); }

protected:
    // The look at the start of a show, and its animations.
    void HideLookAtOnce();
    void AnimateLookIn(bool instant);
    void AnimateLookOut();

    Platform::CoroutineHandle m_showCoroutine, m_hideCoroutine;
    Platform::WaitForSeconds m_showDurationWFS{0.0}, m_hideDurationWFS{0.0};

private:
    void StopSequences();
    void KillLookTweens();

    Platform::Ref<AUIManager> m_uiManager;
    Platform::Tween m_windowTween, m_fadeTween;
};

} // namespace Brindo::UI
