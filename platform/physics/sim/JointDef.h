#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/sim/Body.h"

namespace Platform::Sim {

enum class JointType : uint8_t {
    Hinge,     // turns about the frame's x axis only (twist limits optional)
    Character, // twist about x within limits, swing of x within an elliptic cone
};

// Two bodies held together at an anchor. Frames and anchors are relative to each body's origin;
// with no body b they are in world space. The x axis of the frame is the twist axis, y the
// first swing axis.
struct JointDef {
    JointType type = JointType::Character;
    BodyId a;
    BodyId b; // none: held to the world
    glm::vec3 anchorA{0.0f};
    glm::vec3 anchorB{0.0f};
    glm::quat frameA{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat frameB{1.0f, 0.0f, 0.0f, 0.0f};
    bool useTwistLimits = true;
    float lowTwist = glm::radians(-20.0f);
    float highTwist = glm::radians(70.0f);
    float swing1 = glm::radians(40.0f); // about y
    float swing2 = glm::radians(40.0f); // about z
    bool enableCollision = false;
};

} // namespace Platform::Sim
