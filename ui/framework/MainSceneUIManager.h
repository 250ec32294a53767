#pragma once
#include "ui/framework/AUIManager.h"

namespace Brindo::UI {

// The main scene's interface manager: leaving the root panel with the back key asks
// whether to leave the game.
class MainSceneUIManager : public AUIManager {
public:
    void OnLeaveRootPanel() override;
};

} // namespace Brindo::UI
