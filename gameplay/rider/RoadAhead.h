#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class VirtualCamera;
}

namespace Brindo {

class PlayerController;

// A point `distance` ahead of the rider along the road it rides (past the road's end, straight
// on), beside the middle as far as the rider is, turned along the road there: what a shot
// looking ahead of the rider aims at, so that in bends the road ahead stays in the picture.
//
// With a `framed` shot (the one aiming at it), the point also swings about that shot, so the
// picture takes in as much of the road up to `kFrameReach` ahead as its width allows beside
// the rider, who keeps within `kRiderKeep` of the middle of each half. The swing eases over
// `kTurnSeconds`, so a change of road doesn't jerk the picture.
class RoadAhead : public Platform::Behaviour {
public:
    static constexpr float kFrameReach = 40.0f;
    static constexpr float kFrameStep = 5.0f;    // between the road's points looked at
    static constexpr float kFrameFill = 0.85f;   // of the picture's width the road may take
    static constexpr float kRiderKeep = 0.55f;
    static constexpr float kTurnSeconds = 0.25f;

    Platform::Ref<PlayerController> rider;
    float distance = 6.0f;
    Platform::Ref<Platform::VirtualCamera> framed;

    void LateUpdate() override;

private:
    // The turn about the shot (radians, positive toward +x) that frames the road ahead.
    float FramingTurn(const Platform::VirtualCamera& shot, const glm::vec3& eye, const glm::vec3& aim) const;

    float m_turn = 0.0f;
    bool m_turning = false;
};

} // namespace Brindo
