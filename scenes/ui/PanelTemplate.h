#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/UIStyle.h"

namespace Brindo::UI {
class MoveAndFadeRectTransform;
}

namespace Brindo::PanelTemplate {

// How far and how long a panel's parts slide when it shows and hides, unless a screen says
// otherwise.
inline constexpr float kPartOffset = 420.0f;
inline constexpr float kPartDuration = 0.4f;

// The object of a full-screen panel of class P under `canvas`, built switched off so the
// panel wakes once FinishPanel has set it up.
template <class P>
P* PanelRoot(Platform::Transform* canvas, const std::string& name, float duration = kPartDuration) {
    Platform::UI::RectTransform* rt = UI::Style::Stretched(name, canvas);
    Platform::GameObject* go = rt->gameObject();
    go->SetActive(false);
    auto* panel = go->AddComponent<P>();
    panel->m_showDuration = duration;
    panel->m_hideDuration = duration;
    return panel;
}

// A part stretched over `parent` that slides in from `hideOffset` (from where it stands) and
// fades; a screen that shows it itself keeps it out of its containers.
UI::MoveAndFadeRectTransform* MovingPart(Platform::Transform* parent, const std::string& name, glm::vec2 hideOffset,
                                         float duration = kPartDuration);

// A part of the panel that slides in from `hideOffset` (from where it stands) and fades; one
// of the panel's containers. Stretched over `parent` (the panel when none).
Platform::UI::RectTransform* Part(UI::AUIPanel* panel, const std::string& name, glm::vec2 hideOffset,
                                  float duration = kPartDuration, Platform::Transform* parent = nullptr);

// An invisible blocker of every press, stretched over `parent` (make it its last child).
Platform::GameObject* ClickBlocker(Platform::Transform* parent);

// The panel's click blocker over all its parts (its last child); then the panel wakes.
void FinishPanel(UI::AUIPanel* panel);

} // namespace Brindo::PanelTemplate
