/*
 * Builds a JSON picture of the interface: the manager's panels, popups and overlays, and the
 * buttons on screen. Follow registers a callback that describes the followed manager when asked;
 * once that manager is gone, the callback returns the copy Keep stored last. Both share file-level
 * state, so one manager is followed at a time, and Keep has to run while it still exists.
 */
#include "ui/framework/UIStateReport.h"

#include <vector>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/AUIPopup.h"
#include "ui/framework/AUITopCanvas.h"
#include "ui/framework/PushButton.h"

namespace Brindo::UI {
namespace {

constexpr float kVisibleAlpha = 0.01f;  // fainter than this counts as not shown
constexpr glm::vec2 kReference{1080.0f, 1920.0f};

Platform::Ref<AUIManager> s_manager;
nlohmann::json s_last;  // null until kept

nlohmann::json NameOf(const Platform::Object* screen) {
    if (!screen) return nullptr;
    // Dereferencing gives typeid the object's real class, so a derived panel is reported under its
    // own name and not as the base type.
    return AUIManager::ClassName(typeid(*screen));
}

nlohmann::json Button(const Platform::UI::Button& button) {
    auto* rt = Platform::UI::RectTransform::From(button.transform());
    const Platform::Rect screen = rt ? rt->screenRect() : Platform::Rect{};
    // Rectangles are reported in reference units whatever the resolution: on a 540 by 960 screen
    // both factors are 2, so x = 100 becomes 200. The axes scale separately, so another aspect
    // ratio stretches the shapes.
    const glm::vec2 scale = kReference / glm::vec2(float(Platform::Screen::width()), float(Platform::Screen::height()));
    std::string text;
    bool usable = button.IsInteractable();
    if (const auto* push = dynamic_cast<const PushButton*>(&button)) {
        text = push->Text();
        usable = push->isInteractable() && usable;
    } else if (const auto* label = button.GetComponentInChildren<Platform::UI::Text>()) {
        text = label->text();
    }
    return {{"name", button.gameObject()->name()},
            {"text", text},
            {"usable", usable},
            {"rect",
             {{"x", screen.x * scale.x},
              {"y", screen.y * scale.y},
              {"width", screen.width * scale.x},
              {"height", screen.height * scale.y}}}};
}

bool Shown(const Platform::UI::Button& button) {
    if (!button.isActiveAndEnabled()) return false;
    // Uses the combined effect of the canvas groups on the button, so one inside a faded-out group
    // is left out although it is active.
    return Platform::UI::CanvasGroup::EffectOn(button.transform()).alpha > kVisibleAlpha;
}

nlohmann::json Buttons() {
    nlohmann::json out = nlohmann::json::array();
    auto* system = Platform::Engine::FindModule<Platform::UI::CanvasSystem>();
    if (!system) return out;
    std::vector<Platform::UI::Canvas*> canvases = system->canvases();
    // Lower sorting orders come first, and canvases with equal orders keep the order the system
    // gave them, which keeps the list steady between reports.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto* a, const auto* b) {
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    for (const Platform::UI::Canvas* canvas : canvases) {
        // Nested canvases are skipped because the search from their root already reaches their
        // buttons, which would otherwise be listed twice.
        if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled()) continue;
        for (const auto* button : canvas->gameObject()->GetComponentsInChildren<Platform::UI::Button>())
            if (Shown(*button)) out.push_back(Button(*button));
    }
    return out;
}

} // namespace

void UIStateReport::Follow(AUIManager& manager) {
    s_manager = &manager;
    // The callback captures nothing and looks the manager up at each call, so it never holds a
    // pointer to a destroyed one.
    Platform::StateReport::Register(kField, [] {
        if (const AUIManager* live = s_manager.get()) return Describe(*live);
        return s_last;
    });
}

void UIStateReport::Keep() {
    // With no live manager the earlier copy is kept, not overwritten with null.
    if (const AUIManager* live = s_manager.get()) s_last = Describe(*live);
}

nlohmann::json UIStateReport::Describe(const AUIManager& manager) {
    nlohmann::json history = nlohmann::json::array();
    for (const std::type_index& type : manager.previousPanels().list) history.push_back(AUIManager::ClassName(type));
    nlohmann::json queue = nlohmann::json::array();
    for (const auto& popup : manager.succesivePopups()) queue.push_back(NameOf(popup.get()));
    nlohmann::json overlays = nlohmann::json::array();
    for (const auto& overlay : manager.m_topCanvases)
        if (overlay && overlay->Visible()) overlays.push_back(NameOf(overlay.get()));
    return {{"manager", NameOf(&manager)},
            {"panel", NameOf(manager.currentPanel())},
            {"rootPanel", NameOf(manager.rootPanel())},
            {"history", history},
            {"popup", NameOf(manager.activePopup())},
            {"queue", queue},
            {"processing", manager.processingShown()},
            {"overlays", overlays},
            {"buttons", Buttons()}};
}

} // namespace Brindo::UI
