/*
 * Copies the settings of active, enabled cameras into plain view records, so the frame builder
 * works from values and not from the components. Collect appends to the list it is given without
 * clearing it, in the order the camera list has.
 */
#include "platform/render/CameraViews.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"

namespace Platform {
namespace {

ViewClear ClearOf(CameraClearFlags flags) {
    switch (flags) {
    case CameraClearFlags::Skybox: return ViewClear::Sky;
    case CameraClearFlags::SolidColor: return ViewClear::Color;
    case CameraClearFlags::Depth: return ViewClear::Depth;
    case CameraClearFlags::Nothing: return ViewClear::Nothing;
    }
    // Reached only by a value outside the enum, which then clears to the sky.
    return ViewClear::Sky;
}

} // namespace

RenderView CameraViews::FromCamera(const Camera& c) {
    RenderView v;
    const Transform& t = *c.transform();
    v.view = c.worldToCameraMatrix();
    v.projection = c.projectionMatrix();
    v.position = t.position();
    v.forward = t.forward();
    v.fieldOfView = c.fieldOfView();
    v.aspect = c.aspect();
    v.nearClip = c.nearClipPlane();
    v.farClip = c.farClipPlane();
    v.orthographic = c.orthographic();
    v.orthographicSize = c.orthographicSize();
    v.cullingMask = c.cullingMask().value;
    v.depth = c.depth();
    const Rect& r = c.rect();
    v.viewport = {r.x, r.y, r.width, r.height};
    v.clear = ClearOf(c.clearFlags());
    v.background = c.backgroundColor();
    v.target = c.targetTexture();
    // A plain pointer back to the camera that owns nothing, so the view must not be used past the
    // camera's life.
    v.source = &c;
    return v;
}

void CameraViews::Collect(std::vector<RenderView>& out) {
    for (const Camera* c : Camera::allCameras())
        if (c && c->isActiveAndEnabled()) out.push_back(FromCamera(*c));
}

} // namespace Platform
