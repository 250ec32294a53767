#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform::UI {
class Canvas;
}
namespace Brindo::Scene {
class ASceneManager;
}

namespace Brindo::UI {

class AUIPanel;
class AUIPopup;
class AUITopCanvas;
class ProcessingPopup;

// The switchboard of a scene's interface: knows every panel, popup and overlay of the
// scene, each registered under its own class, and is the only place that opens and closes
// them. Keeps the panel shown now with a history for the back action, the popup shown now
// with a queue of popups waiting for it, and the processing overlay; turns the back key
// into the back action. Asking for a class that isn't registered is a programming error:
// it throws std::logic_error with a message naming the manager and the class.
class AUIManager : public Platform::Behaviour {
public:
    // A stack kept in a growable list (0 is the bottom).
    template <class T>
    class Stack {
    public:
        std::vector<T> list;

        void Push(T item) { list.push_back(std::move(item)); }
        std::optional<T> Pop() {
            if (list.empty()) return std::nullopt;
            T item = std::move(list.back());
            list.pop_back();
            return item;
        }
        std::optional<T> Peek() const {
            if (list.empty()) return std::nullopt;
            return list.back();
        }
        // The first equal element counted from the bottom.
        void Remove(const T& item) {
            for (auto it = list.begin(); it != list.end(); ++it)
                if (*it == item) {
                    list.erase(it);
                    return;
                }
        }
        void Clear() { list.clear(); }
        size_t Count() const { return list.size(); }
        const T& operator[](size_t index) const { return list[index]; }
    };

    // Authored.
    std::vector<Platform::Ref<AUIPanel>> m_panels;
    std::vector<Platform::Ref<AUIPopup>> m_popups;
    std::vector<Platform::Ref<AUITopCanvas>> m_topCanvases;
    Platform::Ref<ProcessingPopup> m_processingPopup;

    void Awake() override;
    void Start() override {}
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    // Back on the root panel with an empty history.
    virtual void OnLeaveRootPanel() {}
    virtual void OnBackPreviousPanel();

    // ---- panels ----
    AUIPanel* OpenPanel(std::type_index type, float _showDelay, bool _showInstant, bool _pushHistory, bool _additive,
                        bool _closePreviousInstant, bool _closeAndOpenSimultaneous);
    template <class T>
    T* OpenPanel(float _showDelay, bool _showInstant, bool _pushHistory, bool _additive, bool _closePreviousInstant,
                 bool _closeAndOpenSimultaneous) {
        return static_cast<T*>(OpenPanel(typeid(T), _showDelay, _showInstant, _pushHistory, _additive,
                                         _closePreviousInstant, _closeAndOpenSimultaneous));
    }
    // Covers the screen with the full-screen fade, opens the panel behind it (closing the
    // current one at once), runs the action, then uncovers. Returns the panel at once.
    AUIPanel* OpenPanelWithFade(std::type_index type, std::function<void()> _onFadeInCompleteAction,
                                float _showDelay, bool _showInstantAfterFade, bool _pushHistory);
    template <class T>
    T* OpenPanelWithFade(std::function<void()> _onFadeInCompleteAction, float _showDelay, bool _showInstantAfterFade,
                         bool _pushHistory) {
        return static_cast<T*>(OpenPanelWithFade(typeid(T), std::move(_onFadeInCompleteAction), _showDelay,
                                                 _showInstantAfterFade, _pushHistory));
    }
    // Switches the panel's object on, without its show and without any bookkeeping.
    AUIPanel* OpenPanelAllTime(std::type_index type);
    template <class T>
    T* OpenPanelAllTime() { return static_cast<T*>(OpenPanelAllTime(typeid(T))); }
    void ClosePanel(std::type_index type);
    template <class T>
    void ClosePanel() { ClosePanel(typeid(T)); }
    // Called only with a non-empty history.
    void ReOpenPreviousPanel();
    void SetCurrentPanelAsRoot();
    AUIPanel* GetPanel(std::type_index type) const;
    template <class T>
    T* GetPanel() const { return static_cast<T*>(GetPanel(typeid(T))); }

    // ---- popups ----
    AUIPopup* OpenPopup(std::type_index type, float _showDelay, bool _showInstant);
    template <class T>
    T* OpenPopup(float _showDelay, bool _showInstant) { return static_cast<T*>(OpenPopup(typeid(T), _showDelay, _showInstant)); }
    void ClosePopup(std::type_index type, float delay, bool instant);
    template <class T>
    void ClosePopup(float delay, bool instant) { ClosePopup(typeid(T), delay, instant); }
    void CloseActivePopup(bool forceClose);
    AUIPopup* GetPopup(std::type_index type) const;
    template <class T>
    T* GetPopup() const { return static_cast<T*>(GetPopup(typeid(T))); }
    void OpenProcessingPopup(std::string message);
    void CloseProcessingPopup();

    // ---- overlays ----
    AUITopCanvas* ShowTopCanvas(std::type_index type);
    template <class T>
    T* ShowTopCanvas() { return static_cast<T*>(ShowTopCanvas(typeid(T))); }
    void HideTopCanvas(std::type_index type);
    template <class T>
    void HideTopCanvas() { HideTopCanvas(typeid(T)); }
    AUITopCanvas* GetTopCanvas(std::type_index type) const;
    template <class T>
    T* GetTopCanvas() const { return static_cast<T*>(GetTopCanvas(typeid(T))); }

    // ---- other ----
    void Back(bool force);
    void SetSceneManager(Scene::ASceneManager* manager);
    Scene::ASceneManager* sceneManager() const;
    // Handlers of the popups' notifications (an object switched on, switched off).
    void SetActivePopup(AUIPopup* popup);
    void OnPopupClosed(AUIPopup* popup);

    AUIPanel* currentPanel() const { return m_currentPanel.get(); }
    AUIPanel* rootPanel() const { return m_rootPanel.get(); }
    AUIPopup* activePopup() const { return m_activePopup.get(); }
    const Stack<std::type_index>& previousPanels() const { return m_previousPanels; }
    const std::deque<Platform::Ref<AUIPopup>>& succesivePopups() const { return m_succesivePopups; }
    bool processingShown() const;
    Platform::UI::Canvas* canvas() const { return m_canvas.get(); }

    // A class's name without its namespace (for messages and reports).
    static std::string ClassName(std::type_index type);

private:
    [[noreturn]] void Fail(std::string_view what, std::type_index type) const;
    bool Queued(const AUIPopup* popup) const;
    void ShowAsCurrent(AUIPanel& panel, float showDelay, bool showInstant);

    std::unordered_map<std::type_index, Platform::Ref<AUIPanel>> m_panelsByType;
    std::unordered_map<std::type_index, Platform::Ref<AUIPopup>> m_popupsByType;
    std::unordered_map<std::type_index, Platform::Ref<AUITopCanvas>> m_topCanvasesByType;
    Stack<std::type_index> m_previousPanels;
    std::deque<Platform::Ref<AUIPopup>> m_succesivePopups;
    Platform::Ref<AUIPanel> m_currentPanel;
    Platform::Ref<AUIPanel> m_rootPanel;
    Platform::Ref<AUIPopup> m_activePopup;
    Platform::Ref<Platform::UI::Canvas> m_canvas;
    Platform::Ref<Scene::ASceneManager> m_sceneManager;
    Platform::Subscription m_onPopupOpened, m_onPopupClosed, m_fadeInFinished;
};

} // namespace Brindo::UI
