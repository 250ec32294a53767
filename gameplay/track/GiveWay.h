#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class Transform;
}

namespace Brindo {

// A track sign (a gate, a switch's board) that sinks into the road once the rider has gone
// through it: it never sweeps across the picture or hides the rider. `shown` stands on the
// road and holds what is drawn; it shrinks toward its base over `kSinkSeconds` from the
// moment the rider passes, sooner when the camera comes from `kFar` to `kNear` of the sign's
// plane first (a fast rider), and stays down. Until the rider has passed, the sign stands
// whatever the camera does. A sign the rider can't reach for a while leaves the late-update
// pass and waits with the others; the first sign of the pass looks for them all.
class GiveWay : public Platform::Behaviour {
public:
    static constexpr float kFar = 8.5f;
    static constexpr float kNear = 4.5f;
    static constexpr float kSinkSeconds = 0.2f;

    Platform::Ref<Platform::Transform> shown;

    bool passed() const { return m_passed; }
    // The share of its size the sign stands at now (1 up, 0 down).
    float standing() const { return m_standing; }
    // The share at a distance of the camera in front of the sign's plane.
    static float StandingAt(float cameraDistance);
    // The share some seconds after the rider passed.
    static float StandingAfter(float seconds);

    ~GiveWay() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    friend struct GiveWayWaiting;
    enum class Next { Stay, Wait, Done }; // after a frame's work: in the pass, waiting, finished
    Next Step();
    bool RiderMayHavePassed();

    glm::vec3 m_scale{1.0f};
    bool m_passed = false;
    float m_sincePassed = 0.0f;
    float m_standing = 1.0f;
    // Until the rider's body has gone this far in all (RiderTravel), it can't have reached
    // the sign's plane, as long as the sign stays where it was (its transform's version).
    double m_lookAgainAt = 0.0;
    uint32_t m_travelEpoch = 0;
    uint32_t m_version = 0;
    bool m_waiting = false;
};

} // namespace Brindo
