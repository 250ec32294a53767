#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class ParticleSystem;
}

namespace Brindo {

class PlayerController;

// Plays the rider's equipped trail while it rides, and stops it when it stands or crashes.
class RiderTrail : public Platform::Behaviour {
public:
    // Authored.
    Platform::Ref<PlayerController> m_player;
    Platform::Ref<Platform::ParticleSystem> m_trail;

    void Update() override;
};

} // namespace Brindo
