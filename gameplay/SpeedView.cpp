/*
 * Each frame, after the updates, moves the camera's field of view part of the way to the target
 * that TargetFov() gives for the rider's speed.
 */
#include "gameplay/SpeedView.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Brindo {

float SpeedView::TargetFov(float baseFov, float speed) {
    // The clamped share is then smoothed, so widening starts and ends gently: speed 122.5 gives k
    // = 0.25 and about 2.2 extra degrees, 165 gives 0.5 and 7.
    const float k = std::clamp((speed - kFromSpeed) / (kFullSpeed - kFromSpeed), 0.0f, 1.0f);
    return baseFov + kExtraFov * k * k * (3.0f - 2.0f * k);
}

void SpeedView::Start() {
    Platform::VirtualCamera* camera = GetComponent<Platform::VirtualCamera>();
    m_camera = Platform::Ref<Platform::VirtualCamera>(camera);
    m_level = Platform::Ref<Level>(GetComponentInParent<Level>());
    // Read once, before LateUpdate() alters the lens; a later reading would include the widening.
    if (camera) m_baseFov = camera->lens.fieldOfView;
}

void SpeedView::LateUpdate() {
    Platform::VirtualCamera* camera = m_camera.get();
    const Level* level = m_level.get();
    if (!camera || !level) return;
    const PlayerController* rider = level->player.get();
    // A missing or crashed rider counts as standing still, which eases the view back to its base.
    const float target = TargetFov(m_baseFov, rider && !rider->crashed() ? rider->speed() : 0.0f);
    // Time-based easing: the same at any frame rate.
    const float follow = 1.0f - std::exp(-Platform::Time::deltaTime() * 3.0f / kEaseSeconds);
    // A frame of 1/60 s closes about 9.5% of the gap, and half a second about 95%.
    camera->lens.fieldOfView += (target - camera->lens.fieldOfView) * follow;
}

} // namespace Brindo
