#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/sim/Ids.h"
#include "platform/physics/sim/Pose.h"

namespace Platform::Sim {

// A slot index of no body or shape, inside the world.
constexpr uint32_t kNoSlot = UINT32_MAX;

// Axes held still by a body: bits 0-2 freeze x, y, z motion, bits 3-5 rotation about them (world axes).
enum : uint8_t {
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePositionZ = 4,
    kFreezeRotationX = 8,
    kFreezeRotationY = 16,
    kFreezeRotationZ = 32,
};

struct Body {
    // State. `position` is the centre of mass; the body's origin is origin().
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    // Settings.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 50.0f;
    bool useGravity = true;
    bool kinematic = false;
    uint8_t constraints = 0;

    // Accumulated until the next step.
    glm::vec3 force{0.0f};
    glm::vec3 torque{0.0f};
    glm::vec3 acceleration{0.0f};
    glm::vec3 angularAcceleration{0.0f};

    bool awake = true;
    float sleepTime = 0.0f;
    bool stepped = false; // moved by the last step

    // Where a kinematic body goes during the next step.
    bool hasTarget = false;
    Pose target;

    // Derived from the attached shapes.
    glm::vec3 localCom{0.0f};
    glm::mat3 invInertiaLocal{1.0f};
    float radius = 0.0f; // bound of the shapes around the centre of mass

    bool alive = false;
    uint32_t generation = 0;     // of its slot, see Id
    std::vector<uint32_t> shapes; // slots of its shapes

    Pose origin() const { return {position - rotation * localCom, rotation}; }
    bool dynamic() const { return alive && !kinematic; }
    float invMass() const { return (kinematic || mass <= 0.0f) ? 0.0f : 1.0f / mass; }
};

} // namespace Platform::Sim
