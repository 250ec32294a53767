/*
 * Opens the leave confirmation when the player leaves the root panel.
 */
#include "ui/framework/MainSceneUIManager.h"

#include "ui/framework/LeaveGamePopup.h"

namespace Brindo::UI {

void MainSceneUIManager::OnLeaveRootPanel() { OpenPopup<LeaveGamePopup>(0.0f, false); }

} // namespace Brindo::UI
