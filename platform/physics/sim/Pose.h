#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform::Sim {

// A rigid placement: rotation, then translation.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 operator*(const glm::vec3& p) const { return position + rotation * p; }
    Pose operator*(const Pose& o) const { return {position + rotation * o.position, rotation * o.rotation}; }
    Pose Inverse() const {
        glm::quat inv = glm::conjugate(rotation);
        return {inv * -position, inv};
    }
};

// Rotation q turned by the small rotation vector `angle` (world axes).
inline glm::quat Rotated(const glm::quat& q, const glm::vec3& angle) {
    glm::quat r = q + glm::quat(0.0f, angle.x, angle.y, angle.z) * q * 0.5f;
    return glm::normalize(r);
}

} // namespace Platform::Sim
