#pragma once
#include "platform/core/Behaviour.h"

namespace Brindo {

// Lays the rider's blob shadow on the road below it: straight under the rider while it rides,
// on the ground beneath it in a jump, fainter the higher it flies, and gone over a gap (no road
// within reach below). Put it on the shadow's object, a child of the rider's body.
class GroundShadow : public Platform::Behaviour {
public:
    // Darkness on the road; it fades to nothing at `reach` above it.
    static constexpr float kOpacity = 0.5f;
    static constexpr float kReach = 6.0f;

    // How high above the ground the rider was at the last update (-1: no ground in reach).
    float height() const { return m_height; }

    void LateUpdate() override;

private:
    float m_height = 0.0f;
};

} // namespace Brindo
