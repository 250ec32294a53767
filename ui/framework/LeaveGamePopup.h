#pragma once
#include "platform/core/Event.h"
#include "ui/framework/AConfirmPopup.h"

namespace Brindo::UI {

// Asks before leaving the game: accepting quits the app; closing it in any other way
// reports a decline and leaves the app running.
class LeaveGamePopup : public AConfirmPopup {
public:
    void OnAcceptButtonPressed() override;
};

} // namespace Brindo::UI
