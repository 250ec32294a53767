#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace Brindo {

// Leads from the first scene to the main scene (or the scene chosen instead) once the
// application manager has finished its load sequence.
class StartupFlow : public Platform::Behaviour {
public:
    // The scene after start-up; empty for the main scene.
    static void SetNextScene(std::string name) { s_nextScene = std::move(name); }

    void Update() override;

private:
    static inline std::string s_nextScene;
    bool m_requested = false;
};

} // namespace Brindo
