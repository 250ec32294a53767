#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

// What a virtual camera asks of the lens.
struct LensSettings {
    float fieldOfView = 60.0f; // vertical, degrees
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float dutch = 0.0f; // roll about the view axis, degrees

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

// A camera pose and lens: the output of a virtual camera, or a blend of two.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // without the lens' dutch
    LensSettings lens;
    // The point the shot is aimed at, when it aims at a target.
    bool hasAim = false;
    glm::vec3 aim{0.0f};

    // The rotation with the dutch roll applied.
    glm::quat finalRotation() const;
    // Positions and lens lerp, rotations slerp the short way. When `b` aims at a point, that
    // point moves in the picture from where `a` showed it to where `b` does, so a target both
    // shots frame stays in view all the way.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

} // namespace Platform
