#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Brindo {

class PlayerController;

// A point `distance` ahead of the rider along the road it rides (past the road's end, straight
// on), beside the middle as far as the rider is, turned along the road there: what a shot
// looking ahead of the rider aims at, so that in bends the road ahead stays in the picture.
class RoadAhead : public Platform::Behaviour {
public:
    Platform::Ref<PlayerController> rider;
    float distance = 6.0f;

    void LateUpdate() override;
};

} // namespace Brindo
