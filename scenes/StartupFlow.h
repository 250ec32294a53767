#pragma once
#include "platform/core/Behaviour.h"

namespace Brindo {

// Leads from the first scene to the main scene once the application manager has finished
// its load sequence.
class StartupFlow : public Platform::Behaviour {
public:
    void Update() override;

private:
    bool m_requested = false;
};

} // namespace Brindo
