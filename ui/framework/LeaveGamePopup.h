#pragma once
#include "platform/core/Event.h"
#include "ui/framework/AConfirmPopup.h"

namespace Brindo::UI {

// Asks before leaving the game: accepting quits the app; declining, closing it or the back
// key report a decline and leave the app running.
class LeaveGamePopup : public AConfirmPopup {
public:
    void OnAcceptButtonPressed() override;
    // Also closes the popup ("No" has nothing else to do).
    void OnDeclineButtonPressed() override;
};

} // namespace Brindo::UI
