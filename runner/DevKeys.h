#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Runner {

class DevOverlay;

// The developer's keys (see the README): one shows or hides the overlay, one reads the
// current level's file again and plays it anew, from the menu. It lives across scenes.
class DevKeys : public Platform::Behaviour {
public:
    static DevKeys* Install();

    DevOverlay* overlay() const { return m_overlay.get(); }
    // The current level built again from its file (the menu comes back first when a ride is
    // on); false when there is no level to reload.
    static bool ReloadLevel();

    void Update() override;

private:
    Platform::Ref<DevOverlay> m_overlay;
};

} // namespace Runner
