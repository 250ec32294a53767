/*
 * Builds the camera matrices of a view: the pose becomes a world-to-camera matrix, and the lens
 * values become a left-handed projection with depth from -1 to 1. Both builders start from a
 * default RenderView, so what they don't set, such as viewport, culling mask and clear, keeps the
 * header's defaults.
 */
#include "platform/render/RenderView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace Platform {
namespace {

glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    // Inverse of the camera's rigid pose: camera space keeps +z ahead, +y up, +x right.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(pose);
}

} // namespace

RenderView RenderView::Perspective(const Transform& pose, float fieldOfView, float aspect, float nearClip,
                                   float farClip) {
    return Perspective(pose.position(), pose.rotation(), fieldOfView, aspect, nearClip, farClip);
}

RenderView RenderView::Perspective(const glm::vec3& position, const glm::quat& rotation, float fieldOfView,
                                   float aspect, float nearClip, float farClip) {
    RenderView v;
    v.position = position;
    v.fieldOfView = fieldOfView;
    // Zero, negative and NaN all fail this test and become 1, because the projection below divides
    // by the aspect.
    v.aspect = aspect > 0.0f ? aspect : 1.0f;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    v.view = ViewMatrix(position, rotation);
    v.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), v.aspect, nearClip, farClip);
    return v;
}

RenderView RenderView::Orthographic(const glm::vec3& position, const glm::quat& rotation, float size, float aspect,
                                    float nearClip, float farClip) {
    RenderView v;
    v.position = position;
    v.orthographic = true;
    v.orthographicSize = size;
    v.aspect = aspect > 0.0f ? aspect : 1.0f;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    v.view = ViewMatrix(position, rotation);
    // The size is half the visible height: size 5 with aspect 0.5 spans -2.5 to 2.5 across and -5
    // to 5 upward.
    v.projection = glm::orthoLH_NO(-size * v.aspect, size * v.aspect, -size, size, nearClip, farClip);
    return v;
}

} // namespace Platform
