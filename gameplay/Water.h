#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {
class ParticleSystem;
} // namespace Platform

namespace Brindo {

// The sea under a level's roads. Its solid surface (a static collider the level builder gives
// it) stops what falls into it, so a crashed rider floats there; the splash plays where the
// rider's body first meets it. The surface is the water object's height.
class Water : public Platform::Behaviour {
public:
    // The crashed rider's body has met the water (once a fall).
    static inline Platform::Event<> onRiderSplashed;

    Platform::Ref<Platform::ParticleSystem> splash;

    float surfaceHeight() const;
    // The crashed rider's body has met the water.
    bool riderCaught() const { return m_riderCaught; }

    void FixedUpdate() override;

private:
    bool m_riderCaught = false;
};

} // namespace Brindo
