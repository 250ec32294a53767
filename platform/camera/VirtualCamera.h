#pragma once
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Platform {

// The axes a follow offset and its damping are measured in.
enum class FollowSpace : uint8_t {
    World,     // world axes
    Target,    // the follow target's own axes
    TargetYaw, // the target's heading about world up (its pitch and roll are ignored)
    // The target's heading about world up as it was when the camera went live, kept while it
    // stays live: a tumbling target doesn't swing the shot around.
    HeadingAtLive,
};

// A shot the camera brain can show: a pose that may follow one target and aim at another,
// and a lens. Enabled (on an active object) it is a candidate; the brain shows the candidate
// of highest priority, ties going to the one enabled or given its priority most recently.
// While a brain uses it, it moves its own object to the pose it computes each frame, so
// without targets the object's own pose is the shot.
class VirtualCamera : public Component {
public:
    VirtualCamera() = default;

    // 10 unless set.
    int priority() const { return m_priority; }
    // Also makes it the most recent of its priority.
    void priority(int value);
    // Makes it the most recent of its priority without changing it.
    void Prioritize();
    uint64_t activationOrder() const { return m_order; }

    // Position: the follow target's position plus `followOffset` (in `followSpace`),
    // approached with `followDamping` seconds per axis (0: at once; about 99% of the way
    // after that time).
    Transform* follow() const { return m_follow.get(); }
    void follow(Transform* target) { m_follow = target; }
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
    FollowSpace followSpace = FollowSpace::TargetYaw;
    glm::vec3 followDamping{0.0f};

    // Rotation: toward the look-at target's position plus `lookAtOffset` (in the target's
    // axes), turned with `lookAtDamping` seconds.
    Transform* lookAt() const { return m_lookAt.get(); }
    void lookAt(Transform* target) { m_lookAt = target; }
    glm::vec3 lookAtOffset{0.0f};
    float lookAtDamping = 0.0f;

    // The shot never goes below this world height (a floor such as the sea's surface).
    float minHeight = -std::numeric_limits<float>::infinity();

    // Framing of the aim point (with a look-at target), on the screen's shape: the shot
    // stands back along its follow offset until a ball `frameSize` across around the aim
    // takes at most `frameShare` of the picture's width and height (0: as the offset puts
    // it), and it shows the aim `screenY` of half the picture's height above the middle
    // (below when negative).
    float frameSize = 0.0f;
    glm::vec2 frameShare{0.5f, 0.5f};
    float screenY = 0.0f;
    // A place ahead that the framing keeps in the picture too (a jump's landing): the shot aims
    // between it and the aim, its ball grown to hold both. Only the part of the way to it that
    // lies ahead along the look-at target counts (none once passed), and at most
    // `frameAlsoReach` of it (0: all).
    Transform* frameAlso() const { return m_frameAlso.get(); }
    void frameAlso(Transform* place) { m_frameAlso = place; }
    float frameAlsoReach = 0.0f;

    LensSettings lens;

    // The pose and lens computed last.
    const CameraState& state() const { return m_state; }
    // Computes this frame's state (once per frame; later calls in the same frame return the
    // same). A camera not updated on the previous frame, or invalidated, takes its pose at
    // once without damping.
    const CameraState& UpdateCameraState(float deltaTime);
    // The next update takes its pose at once.
    void InvalidateState() { m_valid = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::quat FollowFrame(const Transform& target) const;
    // How far from the aim the framing needs the shot to be for a ball `size` across (0: no
    // need).
    float FramingDistance(float size) const;

    glm::quat m_heading{1.0f, 0.0f, 0.0f, 0.0f}; // HeadingAtLive's frame
    int m_priority = 10;
    uint64_t m_order = 0;
    Ref<Transform> m_follow;
    Ref<Transform> m_lookAt;
    Ref<Transform> m_frameAlso;
    CameraState m_state;
    int m_updatedFrame = -1;
    bool m_valid = false;
};

} // namespace Platform
