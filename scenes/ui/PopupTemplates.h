#pragma once
#include <string>

namespace Platform {
class Transform;
}

namespace Brindo {
namespace UI {
class InformationPopup;
class LeaveGamePopup;
class ProcessingPopup;
}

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
