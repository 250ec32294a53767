#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class Transform;
}

namespace Brindo {

// A track sign (a gate, a switch's board) that sinks into the road once the rider has gone
// through it, as the camera following the rider comes near: it never sweeps across the
// picture or hides the rider. `shown` stands on the road and holds what is drawn; it shrinks
// toward its base as the camera comes from `kFar` to `kNear` of the sign's plane, and stays
// down. Until the rider has passed, the sign stands whatever the camera does.
class GiveWay : public Platform::Behaviour {
public:
    static constexpr float kFar = 8.5f;
    static constexpr float kNear = 4.5f;

    Platform::Ref<Platform::Transform> shown;

    bool passed() const { return m_passed; }
    // The share of its size the sign stands at now (1 up, 0 down).
    float standing() const { return m_standing; }
    // The share at a distance of the camera in front of the sign's plane.
    static float StandingAt(float cameraDistance);

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 m_scale{1.0f};
    bool m_passed = false;
    float m_standing = 1.0f;
};

} // namespace Brindo
