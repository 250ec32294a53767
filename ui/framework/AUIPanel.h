#pragma once
#include <typeindex>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "ui/framework/ActionList.h"

namespace Platform {
class GameObject;
}

namespace Brindo {
class GameAssets;
class GameDatas;
struct ApplicationConfig;
struct GameSettings;
}

namespace Brindo::UI {

class AUIManager;
class MoveAndFadeRectTransform;

// Base of the full-screen panels: timed show and hide sequences that slide and fade the
// panel's parts, a click blocker that keeps input away while the panel moves, and the
// back action. The interface manager switches a panel on just before its show; the hide
// switches it off at its end.
class AUIPanel : public Platform::Behaviour {
public:
    // Run when the panel has finished hiding (not emptied here: the manager's pending
    // opening empties it).
    ActionList OnCloseAnimationFinishedAction;

    // Authored.
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    std::vector<Platform::Ref<MoveAndFadeRectTransform>> m_containerMoveArray;
    Platform::Ref<Platform::GameObject> m_blockClickGO;  // while on, the panel takes no input

    static const GameSettings& gameConfig();
    static const ApplicationConfig& appConfig();
    static const GameAssets& gameAssets();
    static GameDatas& gameData();

    // True exactly when the click blocker is off.
    bool CanClick() const;
    void CanClick(bool value);

    void Awake() override;
    void OnDestroy() override {}
    void OnDisable() override {}
    // The panel's own concrete class: its key in the manager.
    virtual std::type_index GetType() const { return typeid(*this); }
    // Whether the back key may leave this panel.
    virtual bool OnBackAction() { return true; }
    virtual void ResetToHiddenValue();
    virtual void SetContainerVisible(bool _visible, bool _instant);
    virtual void Close(float _delay, bool _instant);
    virtual Platform::Coroutine ShowPanelCR(float _delay, bool _instant);
    virtual void OnShowFinished();
    virtual Platform::Coroutine HidePanelCR(float _delay, bool _instant);
    virtual void OnHideFinished();

    // Each stops the running show or hide first.
    void ShowPanel(float _delay, bool _instant);
    void HidePanel(float _delay, bool _instant);

    void SetUIManager(AUIManager* manager);
    AUIManager* UIManager() const;

    bool showing() const { return m_showCoroutine.running(); }
    bool hiding() const { return m_hideCoroutine.running(); }

protected:
    Platform::CoroutineHandle m_showCoroutine, m_hideCoroutine;
    // Made once, when the panel is created.
    Platform::WaitForSeconds m_showDurationWFS{0.0}, m_hideDurationWFS{0.0};

private:
    void StopSequences();

    Platform::Ref<AUIManager> m_uiManager;
};

} // namespace Brindo::UI
