/*
 * Passes gameplay's camera calls on to the platform and asks for the main camera anew each time,
 * so no pointer is kept that could go stale. Without a main camera, queries give nullptr, false or
 * 5, and setting the culling mask does nothing.
 */
#include "gameplay/CameraLink.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Brindo {

void CameraLink::SetPriority(Platform::VirtualCamera& camera, int priority) { camera.priority(priority); }

Platform::Camera* CameraLink::MainCamera() { return Platform::Camera::main(); }

Platform::Transform* CameraLink::MainCameraTransform() {
    Platform::Camera* camera = MainCamera();
    return camera ? camera->transform() : nullptr;
}

bool CameraLink::MainBrainIsBlending() {
    Platform::Camera* camera = MainCamera();
    const Platform::CameraBrain* brain = camera ? camera->GetComponent<Platform::CameraBrain>() : nullptr;
    // A missing camera and a camera without a brain both arrive here as nullptr and count as not
    // blending.
    return brain && brain->IsBlending();
}

void CameraLink::SetMainCullingMask(Platform::LayerMask mask) {
    if (Platform::Camera* camera = MainCamera()) camera->cullingMask(mask);
}

float CameraLink::MainOrthographicSize() {
    Platform::Camera* camera = MainCamera();
    return camera ? camera->orthographicSize() : 5.0f;
}

} // namespace Brindo
