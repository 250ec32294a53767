#include "ui/framework/LeaveGamePopup.h"

#include "app/ApplicationManager.h"

namespace Brindo::UI {

void LeaveGamePopup::OnAcceptButtonPressed() {
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::Quit();
}

} // namespace Brindo::UI
