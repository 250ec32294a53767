/*
 * Registers the authored panels, popups and overlays by class in Awake, then serves requests by
 * looking the class up and throwing when nothing is found. Opening a panel can push the current
 * one onto a history, which Back later pops. Opening a popup switches its object on; the popups'
 * shared opened and closed notifications then come back to SetActivePopup and OnPopupClosed, which
 * keep m_activePopup up to date and let waiting popups through one at a time. Awake has to run
 * before any request, since the lookup maps are empty until then.
 */
#include "ui/framework/AUIManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/ASceneManager.h"
#include "gameplay/FXManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/AUIPopup.h"
#include "ui/framework/AUITopCanvas.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/UIStateReport.h"

namespace Brindo::UI {
namespace {

constexpr std::string_view kNoPanel = " - Do not have panel [";
constexpr std::string_view kNoPopup = " - Do not have popup [";
constexpr std::string_view kNoTopCanvas = " - Do not have topCanvas [";
constexpr std::string_view kClosingRoot = " - You attempting to close manually the root panel";
constexpr std::string_view kRegisteredTwice = " - Registered twice [";

// The object or one above it is being destroyed.
bool Destroying(const Platform::GameObject* object) {
    for (const Platform::GameObject* go = object; go; go = go->parentObject())
        if (go->IsDestroying()) return true;
    return false;
}

// Gives null both for a class that was not registered and for an entry whose reference is empty,
// so callers treat the two alike.
template <class T>
T* Lookup(const std::unordered_map<std::type_index, Platform::Ref<T>>& map, std::type_index type) {
    const auto it = map.find(type);
    return it == map.end() ? nullptr : it->second.get();
}

} // namespace

std::string AUIManager::ClassName(std::type_index type) {
    int status = 0;
    // __cxa_demangle hands back a malloc'ed buffer, hence std::free as the deleter. If it fails,
    // the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Cuts after the last "::", so "Brindo::UI::ProcessingPopup" becomes "ProcessingPopup"; a name
    // without a namespace is returned whole.
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// typeid(*this) names the derived manager, not this base. The `what` text ends in an open bracket
// that is closed here, as in "AUIManager - Do not have popup [ProcessingPopup].".
void AUIManager::Fail(std::string_view what, std::type_index type) const {
    throw std::logic_error(ClassName(typeid(*this)) + std::string(what) + ClassName(type) + "].");
}

// ---- set-up ----

void AUIManager::Awake() {
    const auto registerIn = [this](auto& map, auto* item) {
        const std::type_index type = item->GetType();
        if (map.count(type)) Fail(kRegisteredTwice, type);
        map.emplace(type, item);
        item->SetUIManager(this);
    };
    // Empty entries in the authored lists are skipped, while two items of one class throw, because
    // the class is the only key a request carries.
    for (const auto& ref : m_panels)
        if (AUIPanel* panel = ref.get()) {
            registerIn(m_panelsByType, panel);
            panel->gameObject()->SetActive(false);
        }
    for (const auto& ref : m_popups)
        if (AUIPopup* popup = ref.get()) {
            // The key is the exact runtime class, which SetActivePopup computes again with typeid.
            // A request naming a base class of this popup therefore does not find it.
            const std::type_index type = typeid(*popup);
            if (m_popupsByType.count(type)) Fail(kRegisteredTwice, type);
            m_popupsByType.emplace(type, popup);
            popup->SetUIManager(this);
            popup->gameObject()->SetActive(false);
        }
    // Subscribed only after the loop above has switched the popups off, so that initial switching
    // off does not run OnPopupClosed here.
    m_onPopupOpened = AUIPopup::onPopupOpened.Subscribe([this](AUIPopup* popup) { SetActivePopup(popup); });
    m_onPopupClosed = AUIPopup::onPopupClosed.Subscribe([this](AUIPopup* popup) { OnPopupClosed(popup); });
    for (const auto& ref : m_topCanvases)
        if (AUITopCanvas* overlay = ref.get()) registerIn(m_topCanvasesByType, overlay);
    m_canvas = GetComponent<Platform::UI::Canvas>();
    UIStateReport::Follow(*this);
}

void AUIManager::OnApplicationQuit() { UIStateReport::Keep(); }

void AUIManager::OnDestroy() {
    // The fade handler captures this manager, so a fade still running must not call it after
    // destruction.
    m_fadeInFinished.Cancel();
    m_onPopupOpened.Cancel();
    m_onPopupClosed.Cancel();
}

void AUIManager::Update() {
    if (Platform::Input::GetBackKeyDown()) Back(false);
}

// ---- back ----

void AUIManager::Back(bool force) {
    // One press undoes one layer: the processing overlay first, then the active popup, and the
    // panel only when neither is there.
    if (ProcessingPopup* processing = m_processingPopup.get(); processing && processing->gameObject()->activeSelf()) {
        processing->gameObject()->SetActive(false);
        return;
    }
    // An active popup that is not closable still uses up the press, even with `force`, so the
    // panel beneath does not react.
    if (m_activePopup) {
        CloseActivePopup(false);
        return;
    }
    AUIPanel* current = m_currentPanel.get();
    if (!current) return;
    // OnBackAction stands first so that it runs on a forced back too; `force` only overrides a
    // refusal.
    if (current->OnBackAction() || force) {
        if (m_previousPanels.Count() > 0) OnBackPreviousPanel();
        else OnLeaveRootPanel();
    }
}

void AUIManager::OnBackPreviousPanel() { ReOpenPreviousPanel(); }

// ---- panels ----

void AUIManager::ShowAsCurrent(AUIPanel& panel, float showDelay, bool showInstant) {
    // Current before it wakes, so a panel that makes itself the root when switched on is.
    m_currentPanel = &panel;
    panel.gameObject()->SetActive(true);
    panel.ShowPanel(showDelay, showInstant);
}

// With no current panel, the new one becomes the root and only the show arguments matter.
// Otherwise _pushHistory records the current panel, and it is also closed unless _additive is set.
// For example, opening B over A with _pushHistory leaves the history as [A], and a later back
// returns to A.
AUIPanel* AUIManager::OpenPanel(std::type_index type, float _showDelay, bool _showInstant, bool _pushHistory,
                                bool _additive, bool _closePreviousInstant, bool _closeAndOpenSimultaneous) {
    AUIPanel* panel = Lookup(m_panelsByType, type);
    if (!panel) Fail(kNoPanel, type);
    if (AUIPanel* current = m_currentPanel.get()) {
        if (!_additive && _pushHistory) current->Close(0.0f, _closePreviousInstant);
        if (_pushHistory) m_previousPanels.Push(current->GetType());
        if (!_closePreviousInstant && !_closeAndOpenSimultaneous) {
            // The new panel waits until the current one has finished hiding.
            Platform::Ref<AUIManager> self(this);
            Platform::Ref<AUIPanel> previous(current), next(panel);
            // The callback holds Refs and tests them when it runs, since the hide ends later and
            // the manager or the next panel may be gone by then.
            current->OnCloseAnimationFinishedAction.Add([self, previous, next, _showDelay, _showInstant] {
                if (AUIPanel* p = previous.get()) p->OnCloseAnimationFinishedAction.Clear();
                if (self && next) self->ShowAsCurrent(*next, _showDelay, _showInstant);
            });
            // The caller gets a panel that is not shown yet: until the hide ends, currentPanel()
            // still gives the old one.
            return panel;
        }
    } else {
        m_rootPanel = panel;
    }
    ShowAsCurrent(*panel, _showDelay, _showInstant);
    return panel;
}

AUIPanel* AUIManager::OpenPanelWithFade(std::type_index type, std::function<void()> _onFadeInCompleteAction,
                                        float _showDelay, bool _showInstantAfterFade, bool _pushHistory) {
    AUIPanel* panel = Lookup(m_panelsByType, type);
    // Checked before the fade starts, so an unknown class throws to the caller and not from the
    // fade's callback.
    if (!panel) Fail(kNoPanel, type);
    auto covered = [this, type, action = std::move(_onFadeInCompleteAction), _showInstantAfterFade, _pushHistory] {
        m_fadeInFinished.Cancel();  // one shot
        // The delay is 0 because _showDelay was already given to the fade. Closing the previous
        // panel instantly keeps OpenPanel off its waiting branch, so the new panel is current by
        // the time the action runs.
        OpenPanel(type, 0.0f, _showInstantAfterFade, _pushHistory, false, true, true);
        if (action) action();
        if (FXManager* fx = FXManager::Instance()) fx->FadeOut();
    };
    FXManager* fx = FXManager::Instance();
    if (!fx) {
        // No fade in this scene: open at once.
        covered();
        return panel;
    }
    // Kept by the manager, so it goes with it.
    m_fadeInFinished = FXManager::onFadeInFinishedAction.Subscribe(std::move(covered));
    fx->FadeIn(_showDelay);
    return panel;
}

AUIPanel* AUIManager::OpenPanelAllTime(std::type_index type) {
    AUIPanel* panel = Lookup(m_panelsByType, type);
    if (!panel) Fail(kNoPanel, type);
    panel->gameObject()->SetActive(true);
    return panel;
}

void AUIManager::ClosePanel(std::type_index type) {
    AUIPanel* panel = Lookup(m_panelsByType, type);
    if (!panel) Fail(kNoPanel, type);
    // The current panel with no history behind it is refused with a warning, as closing it would
    // leave nothing to return to.
    if (m_previousPanels.Count() == 0 && panel == m_currentPanel.get()) {
        Platform::Log::Warning(ClassName(typeid(*this)) + std::string(kClosingRoot));
        return;
    }
    if (panel->gameObject()->activeSelf()) panel->Close(0.0f, false);
    // Only the history changes here; m_currentPanel still names the panel, and ReOpenPreviousPanel
    // is what replaces it.
    m_previousPanels.Remove(type);
}

void AUIManager::ReOpenPreviousPanel() {
    // Must come before the pop. With the history [A], popping first would empty it, and ClosePanel
    // would then refuse to close the current panel.
    if (AUIPanel* current = m_currentPanel.get()) ClosePanel(current->GetType());
    const std::optional<std::type_index> previous = m_previousPanels.Pop();
    if (!previous) return;
    AUIPanel* panel = Lookup(m_panelsByType, *previous);
    if (!panel) Fail(kNoPanel, *previous);
    // A panel still shown below (opened over additively) is not shown again; one that has
    // hidden is, or its parts would stay hidden.
    m_currentPanel = panel;
    if (!panel->gameObject()->activeSelf()) {
        panel->gameObject()->SetActive(true);
        panel->ShowPanel(0.0f, false);
    }
}

// With the history emptied, the next back that the panel accepts goes to OnLeaveRootPanel, and
// ClosePanel refuses this panel.
void AUIManager::SetCurrentPanelAsRoot() {
    m_previousPanels.Clear();
    m_rootPanel = m_currentPanel;
}

AUIPanel* AUIManager::GetPanel(std::type_index type) const {
    AUIPanel* panel = Lookup(m_panelsByType, type);
    if (!panel) Fail(kNoPanel, type);
    return panel;
}

// ---- popups ----

bool AUIManager::Queued(const AUIPopup* popup) const {
    for (const auto& ref : m_succesivePopups)
        if (ref.get() == popup) return true;
    return false;
}

AUIPopup* AUIManager::OpenPopup(std::type_index type, float _showDelay, bool _showInstant) {
    AUIPopup* popup = Lookup(m_popupsByType, type);
    if (!popup) Fail(kNoPopup, type);
    AUIPopup* active = m_activePopup.get();
    // While another popup is active, the first request only queues this one, dropping the delay
    // and instant arguments. A second request while it still waits falls through and shows it now.
    if (active && active != popup && !Queued(popup)) {
        m_succesivePopups.emplace_back(popup);
        return popup;
    }
    if (!popup->gameObject()->activeSelf()) {
        // m_activePopup is not set here: switching the object on notifies SetActivePopup, which
        // closes any other active popup and takes this one.
        popup->gameObject()->SetActive(true);
        popup->ShowPopup(_showDelay, _showInstant);
    }
    return popup;
}

void AUIManager::SetActivePopup(AUIPopup* popup) {
    // The notification is shared by all popups, so classes not registered with this manager are
    // ignored.
    if (!Lookup(m_popupsByType, typeid(*popup)) || popup == m_activePopup.get()) return;
    if (AUIPopup* active = m_activePopup.get()) active->Close(0.0f, false);
    m_activePopup = popup;
}

void AUIManager::OnPopupClosed(AUIPopup* popup) {
    // Compared first because a popup that was replaced may finish closing late, and must not clear
    // its successor.
    if (popup == m_activePopup.get()) m_activePopup.reset();
    // Switched off because the interface is being destroyed: nothing is to be shown.
    if (Destroying(popup->gameObject()) || Destroying(gameObject())) return;
    popup->gameObject()->SetActive(false);
    if (AUIPanel* current = m_currentPanel.get(); current && !current->gameObject()->activeSelf())
        current->gameObject()->SetActive(true);
    if (m_succesivePopups.empty()) return;
    // Copied before pop_front destroys the element. Each close takes one entry: with [B, C]
    // waiting, B is shown now and C at a later close. An entry that is gone or already on is
    // dropped, and no other is tried in its place.
    Platform::Ref<AUIPopup> next = m_succesivePopups.front();
    m_succesivePopups.pop_front();
    if (AUIPopup* shown = next.get(); shown && !shown->gameObject()->activeSelf() && !Destroying(shown->gameObject())) {
        shown->gameObject()->SetActive(true);
        // Shown from the start, so a click blocker left on by its last hide comes off.
        shown->ShowPopup(0.0f, false);
    }
}

void AUIManager::ClosePopup(std::type_index type, float delay, bool instant) {
    AUIPopup* popup = Lookup(m_popupsByType, type);
    if (!popup) Fail(kNoPopup, type);
    if (popup->gameObject()->activeSelf()) popup->Close(delay, instant);
    // Cleared without waiting for the hide to end, so a popup requested meanwhile opens at once
    // and is not queued.
    if (popup == m_activePopup.get()) m_activePopup.reset();
}

void AUIManager::CloseActivePopup(bool forceClose) {
    AUIPopup* active = m_activePopup.get();
    if (!active) return;
    // A refused close leaves m_activePopup set, so later popups go on queuing behind it.
    if (!forceClose && !active->IsClosable()) return;
    active->Close(0.0f, false);
    m_activePopup.reset();
}

AUIPopup* AUIManager::GetPopup(std::type_index type) const {
    AUIPopup* popup = Lookup(m_popupsByType, type);
    if (!popup) Fail(kNoPopup, type);
    return popup;
}

// Bypasses the popup queue: the overlay is switched on directly even while a popup is active.
// Without an authored overlay the call does nothing.
void AUIManager::OpenProcessingPopup(std::string message) {
    ProcessingPopup* processing = m_processingPopup.get();
    if (!processing) return;
    processing->gameObject()->SetActive(true);
    processing->message(std::move(message));
}

void AUIManager::CloseProcessingPopup() {
    if (ProcessingPopup* processing = m_processingPopup.get()) processing->gameObject()->SetActive(false);
}

bool AUIManager::processingShown() const {
    const ProcessingPopup* processing = m_processingPopup.get();
    return processing && processing->gameObject()->activeSelf();
}

// ---- overlays ----

AUITopCanvas* AUIManager::ShowTopCanvas(std::type_index type) {
    AUITopCanvas* overlay = Lookup(m_topCanvasesByType, type);
    if (!overlay) Fail(kNoTopCanvas, type);
    overlay->Visible(true);
    return overlay;
}

void AUIManager::HideTopCanvas(std::type_index type) {
    AUITopCanvas* overlay = Lookup(m_topCanvasesByType, type);
    if (!overlay) Fail(kNoTopCanvas, type);
    overlay->Visible(false);
}

AUITopCanvas* AUIManager::GetTopCanvas(std::type_index type) const {
    AUITopCanvas* overlay = Lookup(m_topCanvasesByType, type);
    if (!overlay) Fail(kNoTopCanvas, type);
    return overlay;
}

// ---- other ----

void AUIManager::SetSceneManager(Scene::ASceneManager* manager) { m_sceneManager = manager; }

Scene::ASceneManager* AUIManager::sceneManager() const { return m_sceneManager.get(); }

} // namespace Brindo::UI
