#include "ui/framework/LeaveGamePopup.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"

namespace Brindo::UI {

void LeaveGamePopup::OnAcceptButtonPressed() {
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::Quit();
}

void LeaveGamePopup::OnDeclineButtonPressed() {
    AConfirmPopup::OnDeclineButtonPressed();
    // The end of a hide reports a decline too: it must not start another.
    if (gameObject()->activeSelf() && !hiding()) Close(0.0f, false);
}

} // namespace Brindo::UI
