#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class VirtualCamera;
}

namespace Brindo {

class Level;

// Speed seen in the ride camera: above kFromSpeed its view widens, up to kExtraFov more at
// kFullSpeed, easing toward the wider view over about kEaseSeconds, so a fast road rushes
// past at the edges of the picture. On the ride camera's object, inside its level.
class SpeedView : public Platform::Behaviour {
public:
    static constexpr float kFromSpeed = 80.0f;
    static constexpr float kFullSpeed = 250.0f;
    static constexpr float kExtraFov = 14.0f; // degrees
    static constexpr float kEaseSeconds = 0.5f;

    // The field of view for the camera's authored `baseFov` at `speed`.
    static float TargetFov(float baseFov, float speed);

    void Start() override;
    void LateUpdate() override;

private:
    Platform::Ref<Platform::VirtualCamera> m_camera;
    Platform::Ref<Level> m_level;
    float m_baseFov = 60.0f;
};

} // namespace Brindo
