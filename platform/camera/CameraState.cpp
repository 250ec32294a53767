/*
 * Mixes two camera poses and lenses, and applies the lens roll. Lerp first blends position,
 * rotation and lens on their own, then, if the incoming shot has an aim point, corrects the
 * rotation with Turn so that point glides across the picture.
 */
#include "platform/camera/CameraState.h"

#include <glm/gtc/constants.hpp>

namespace Platform {

static float Mix(float a, float b, float t) { return a + (b - a) * t; }

// The shortest turn taking unit vector `from` to unit vector `to`.
static glm::quat Turn(const glm::vec3& from, const glm::vec3& to) {
    const float d = glm::dot(from, to);
    // Opposite vectors leave no usable cross product, so this makes a half turn about an axis
    // perpendicular to `from`; the second try covers `from` lying along x.
    if (d < -0.9999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), from);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(from, to);
    // Normalizing (1 + cos, sin * axis) yields the half-angle quaternion: for a right angle, (1,
    // axis) becomes about (0.707, 0.707 * axis).
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    LensSettings r;
    r.fieldOfView = Mix(a.fieldOfView, b.fieldOfView, t);
    r.orthographicSize = Mix(a.orthographicSize, b.orthographicSize, t);
    r.nearClipPlane = Mix(a.nearClipPlane, b.nearClipPlane, t);
    r.farClipPlane = Mix(a.farClipPlane, b.farClipPlane, t);
    r.dutch = Mix(a.dutch, b.dutch, t);
    return r;
}

glm::quat CameraState::finalRotation() const {
    if (lens.dutch == 0.0f) return rotation;
    // Multiplied on the right, so the roll is about the camera's own z axis, not the world's.
    return rotation * glm::angleAxis(glm::radians(lens.dutch), glm::vec3(0.0f, 0.0f, 1.0f));
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState r;
    r.position = a.position + (b.position - a.position) * t;
    r.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    r.lens = LensSettings::Lerp(a.lens, b.lens, t);
    if (b.hasAim) {
        // Where each shot puts `b`'s aim in its picture, blended; the slerped rotation is
        // turned the least that puts the aim there from the lerped place.
        const glm::vec3 fromA = b.aim - a.position, fromHere = b.aim - r.position, fromB = b.aim - b.position;
        // A camera sitting on the aim has no direction to it; the plain slerp is kept then.
        if (glm::dot(fromA, fromA) > 1e-8f && glm::dot(fromHere, fromHere) > 1e-8f && glm::dot(fromB, fromB) > 1e-8f) {
            const glm::vec3 inA = glm::inverse(a.rotation) * glm::normalize(fromA);
            const glm::vec3 inB = glm::inverse(b.rotation) * glm::normalize(fromB);
            const glm::vec3 shown = inA + (inB - inA) * t;
            // Opposite directions cancel out halfway, leaving nothing to normalize.
            if (glm::dot(shown, shown) > 1e-8f)
                r.rotation = glm::normalize(Turn(r.rotation * glm::normalize(shown), glm::normalize(fromHere)) * r.rotation);
        }
        r.aim = b.aim;
        r.hasAim = true;
    }
    return r;
}

} // namespace Platform
