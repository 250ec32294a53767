/*
 * Converts points between world, viewport and screen space, and builds the view and projection
 * matrices from the object's pose and the lens settings. World and screen meet in viewport space,
 * so a change to the lens maths belongs in the two viewport/world methods and has to match
 * projectionMatrix. Enabling and disabling add and remove the camera in CameraModule, whose list
 * main and allCameras read.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/CameraModule.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Platform {

Camera* Camera::main() {
    const auto* module = Engine::FindModule<CameraModule>();
    if (!module) return nullptr;
    for (Camera* c : module->cameras())
        if (c->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Gives the returned reference something that outlives the call when there is no module.
    static const std::vector<Camera*> none;
    const auto* module = Engine::FindModule<CameraModule>();
    return module ? module->cameras() : none;
}

void Camera::OnEnable() { Engine::Current().GetModule<CameraModule>().AddCamera(this); }

void Camera::OnDisable() {
    if (auto* module = Engine::FindModule<CameraModule>()) module->RemoveCamera(this);
}

// At 0 degrees the tangent used in the conversions would be 0 and divide by zero; at 180 it would
// grow without bound.
void Camera::fieldOfView(float degrees) { m_fieldOfView = std::clamp(degrees, 1e-4f, 179.0f); }

float Camera::aspect() const {
    if (m_aspectSet) return m_aspect;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::aspect(float value) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(value > 0.0f)) return;
    m_aspect = value;
    m_aspectSet = true;
}

Rect Camera::pixelRect() const {
    const float w = float(m_target ? m_target->width : Screen::width());
    const float h = float(m_target ? m_target->height : Screen::height());
    // On a 1920 x 1080 screen a rect of (0.5, 0, 0.5, 1) gives (960, 0, 960, 1080), and so an
    // aspect of about 0.89 unless one was set.
    return Rect(m_rect.x * w, m_rect.y * h, m_rect.width * w, m_rect.height * h);
}

int Camera::pixelWidth() const { return int(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return int(std::lround(pixelRect().height)); }

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (m_orthographic) {
        const float h = m_orthographicSize, w = h * a;
        return glm::ortho(-w, w, -h, h, m_near, m_far);
    }
    return glm::perspective(glm::radians(m_fieldOfView), a, m_near, m_far);
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // The object looks along +z but OpenGL's camera space looks down -z, so z is flipped before
    // the pose applies: (0, 0, -5) ends up 5 units in front. The object's scale is left out, which
    // keeps view distances in world units.
    return glm::scale(pose, glm::vec3(1.0f, 1.0f, -1.0f));
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

// The camera's own axes (+z forward), where depth is a distance along forward.
static glm::vec3 ToLocal(const Transform* t, const glm::vec3& world) {
    // Undoes the translation before the rotation, the reverse of the last step in
    // ViewportToWorldPoint.
    return glm::inverse(t->rotation()) * (world - t->position());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = ToLocal(transform(), world);
    glm::vec2 ndc;
    if (m_orthographic) {
        ndc = glm::vec2(local.x / (m_orthographicSize * aspect()), local.y / m_orthographicSize);
    } else {
        const float tanHalf = std::tan(glm::radians(m_fieldOfView) * 0.5f);
        // A point behind the camera mirrors, as the projection does.
        const float depth = std::abs(local.z) > 1e-12f ? local.z : 1e-12f;
        // With a 90 degree field of view tanHalf is 1, so a point 5 up and 10 ahead has y = 0.5
        // here and 0.75 in the viewport.
        ndc = glm::vec2(local.x / (depth * tanHalf * aspect()), local.y / (depth * tanHalf));
    }
    // z keeps its sign, so a caller can tell a point behind the camera by a negative value.
    return glm::vec3(ndc * 0.5f + 0.5f, local.z);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    glm::vec3 local;
    if (m_orthographic) {
        local = glm::vec3(ndc.x * m_orthographicSize * aspect(), ndc.y * m_orthographicSize, viewport.z);
    } else {
        const float tanHalf = std::tan(glm::radians(m_fieldOfView) * 0.5f);
        // The view widens with distance, so x and y scale with viewport.z. At z = 0 every viewport
        // point gives the camera's own position.
        local = glm::vec3(ndc.x * tanHalf * aspect() * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z);
    }
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const Rect r = pixelRect();
    return glm::vec3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const Rect r = pixelRect();
    // A rect without width or height gives 0 on that axis instead of a division by zero.
    return glm::vec3(r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f,
                     s.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    // The given z is replaced by the near distance, so the ray starts on the near plane.
    const glm::vec3 onNear = ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, m_near));
    if (m_orthographic) return Ray(onNear, transform()->forward());
    // Perspective rays fan out from the camera's position, while orthographic ones run parallel to
    // forward. The near distance must not be 0, or both points coincide and leave no direction.
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

} // namespace Platform
