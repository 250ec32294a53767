#include "platform/camera/CameraState.h"

namespace Platform {

static float Mix(float a, float b, float t) { return a + (b - a) * t; }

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
    return rotation * glm::angleAxis(glm::radians(lens.dutch), glm::vec3(0.0f, 0.0f, 1.0f));
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState r;
    r.position = a.position + (b.position - a.position) * t;
    r.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    r.lens = LensSettings::Lerp(a.lens, b.lens, t);
    return r;
}

} // namespace Platform
