#pragma once
#include "platform/math/LayerMask.h"

namespace Platform {
class VirtualCamera;
class Camera;
class Transform;
} // namespace Platform

namespace Brindo {

// The few camera calls gameplay makes: virtual-camera priority, the main camera's brain
// and culling mask.
class CameraLink {
public:
    static void SetPriority(Platform::VirtualCamera& camera, int priority);
    // The main camera (tagged "MainCamera"), or nullptr.
    static Platform::Camera* MainCamera();
    static Platform::Transform* MainCameraTransform();
    // The main camera's brain is blending between two virtual cameras.
    static bool MainBrainIsBlending();
    static void SetMainCullingMask(Platform::LayerMask mask);
    // The main camera's orthographic size (5 without a camera).
    static float MainOrthographicSize();
};

} // namespace Brindo
