#pragma once
#include <string>

#include "ui/framework/UIStyle.h"

namespace Platform {
class Transform;
}

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class RectTransform;
}

namespace Brindo {
namespace UI {
class AUIPopup;
class PushButton;
class InformationPopup;
class LeaveGamePopup;
class ProcessingPopup;
}

// The pieces every popup's template shares.
namespace PopupParts {
// A popup's object under `parent`, built switched off so it wakes once its members are set.
Platform::GameObject* Root(Platform::Transform* parent, const std::string& name);
// The click blocker over everything of the popup (make it its last child).
Platform::GameObject* Blocker(Platform::UI::RectTransform* parent);
// The red close button at the window's corner.
UI::PushButton* CloseButton(const UI::Style::PopupFrame& frame);
// The window, fade group, show and hide durations and the click blocker of a framed popup.
void Finish(UI::AUIPopup& popup, const UI::Style::PopupFrame& frame);
} // namespace PopupParts

// The framework's popups in the game's look, each a full-screen child of `parent` (a screen
// canvas) that pops in over a dimming veil. The interface manager switches them off when it
// registers them.

// A title, a message and "OK", which closes it.
UI::InformationPopup* BuildInformationPopup(Platform::Transform* parent);
// "Leave the game?" with "Yes" (quits), "No" and the close button at the window's corner.
UI::LeaveGamePopup* BuildLeaveGamePopup(Platform::Transform* parent);
// The veil with a turning arc and a message under it; switched off.
UI::ProcessingPopup* BuildProcessingPopup(Platform::Transform* parent);

} // namespace Brindo
