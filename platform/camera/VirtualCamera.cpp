/*
 * Computes a shot's pose from its follow and look-at targets and writes it to the camera's own
 * transform. UpdateCameraState settles the aim and framing ball first, then the position, then the
 * floor, and last the rotation, which needs the final position. Damping starts from the transform
 * as it stands, so the pose written in one frame is the start of the next. Enabling registers the
 * camera with the module and makes it the most recent of its priority.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/camera/CameraModule.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Platform {

namespace {
// Share of the remaining distance covered in `dt` by a damping of `seconds` (99% per `seconds`).
float DampShare(float seconds, float dt) {
    if (!(seconds > 0.0f)) return 1.0f;
    if (!(dt > 0.0f)) return 0.0f;
    constexpr float kLn100 = 4.60517019f;
    // Exponential decay makes the result independent of the frame rate: with 1 second of damping,
    // a step of 0.5 covers 90%, and a second one covers 90% of the rest, 99% in total.
    return 1.0f - std::exp(-kLn100 * dt / seconds);
}

glm::quat Yaw(const Transform& target) {
    const glm::vec3 f = target.forward();
    // A target facing straight up or down has no heading, so the world axes stand in.
    if (f.x * f.x + f.z * f.z < 1e-12f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
}
} // namespace

void VirtualCamera::priority(int value) {
    m_priority = value;
    Prioritize();
}

void VirtualCamera::Prioritize() {
    if (Engine::exists()) m_order = Engine::Current().GetModule<CameraModule>().NextActivationOrder();
}

void VirtualCamera::OnEnable() {
    CameraModule& module = Engine::Current().GetModule<CameraModule>();
    m_order = module.NextActivationOrder();
    module.AddVirtualCamera(this);
}

void VirtualCamera::OnDisable() {
    if (auto* module = Engine::FindModule<CameraModule>()) module->RemoveVirtualCamera(this);
    // Makes the next update after enabling take its pose at once rather than glide from a stale
    // one.
    m_valid = false;
}

float VirtualCamera::FramingDistance(float size) const {
    if (!(size > 0.0f) || !(frameShare.x > 0.0f || frameShare.y > 0.0f)) return 0.0f;
    const float halfHeight = glm::radians(lens.fieldOfView) * 0.5f;
    const float aspect = float(Screen::width()) / float(Screen::height());
    const float halfWidth = std::atan(std::tan(halfHeight) * aspect);
    // The ball's half-angle may take this share of each half of the field of view.
    float reach = glm::pi<float>() * 0.5f;
    if (frameShare.x > 0.0f) reach = std::min(reach, halfWidth * std::min(frameShare.x, 1.0f));
    if (frameShare.y > 0.0f) reach = std::min(reach, halfHeight * std::min(frameShare.y, 1.0f));
    // A ball of radius r fills a half-angle of asin(r / distance), solved here for the distance.
    // With a 60 degree field of view, shares of 0.5 and a 1080 x 1920 screen, the width limits
    // reach to about 9 degrees, so a ball 2 across needs about 6.4.
    return reach > 0.0f ? 0.5f * size / std::sin(reach) : 0.0f;
}

glm::quat VirtualCamera::FollowFrame(const Transform& target) const {
    switch (followSpace) {
    case FollowSpace::World: return glm::quat(1, 0, 0, 0);
    case FollowSpace::Target: return target.rotation();
    case FollowSpace::TargetYaw: return Yaw(target);
    case FollowSpace::HeadingAtLive: return m_heading;
    }
    return glm::quat(1, 0, 0, 0);
}

const CameraState& VirtualCamera::UpdateCameraState(float dt) {
    const int frame = Time::frameCount();
    // A second call in the same frame must not damp again, or the camera would move twice.
    if (frame == m_updatedFrame && m_valid) return m_state;
    const bool damp = m_valid && m_updatedFrame == frame - 1;
    m_updatedFrame = frame;
    m_valid = true;

    Transform* self = transform();
    glm::vec3 position = self->position();
    const Transform* aimTarget = m_lookAt.get();
    m_state.hasAim = aimTarget != nullptr;
    float ball = frameSize;
    if (aimTarget) {
        m_state.aim = aimTarget->position() + aimTarget->rotation() * lookAtOffset;
        if (const Transform* also = m_frameAlso.get(); also && ball > 0.0f) {
            const glm::vec3 way = also->position() - m_state.aim;
            const float length = glm::length(way);
            if (length > 1e-4f) {
                // The cosine between the way to the place and the target's forward: 1 straight
                // ahead, 0 beside or behind.
                float share = std::clamp(glm::dot(way / length, aimTarget->forward()), 0.0f, 1.0f);
                if (frameAlsoReach > 0.0f) share = std::min(share, frameAlsoReach / length);
                ball += length * share;
                // Moving the aim by half of what the ball grew keeps the original ball inside.
                // With a ball of 2, a place 10 straight ahead and a reach of 4, share is 0.4, the
                // ball becomes 6 and the aim moves 2.
                m_state.aim += 0.5f * share * way;
            }
        }
    }
    if (const Transform* target = m_follow.get()) {
        // Undamped updates are the ones that start a shot, so the heading is taken there and kept
        // over consecutive frames.
        if (!damp) m_heading = Yaw(*target);
        const glm::quat frameRotation = FollowFrame(*target);
        glm::vec3 desired = target->position() + frameRotation * followOffset;
        if (const float needed = aimTarget ? FramingDistance(ball) : 0.0f; needed > 0.0f) {
            const glm::vec3 away = desired - m_state.aim;
            const float length = glm::length(away);
            // Framing only pushes the shot back along its line from the aim; one already far
            // enough stays put.
            if (length > 1e-4f && length < needed) desired = m_state.aim + away * (needed / length);
        }
        if (damp) {
            // Per axis of the follow space.
            glm::vec3 error = glm::inverse(frameRotation) * (desired - position);
            for (int axis = 0; axis < 3; ++axis) error[axis] *= DampShare(followDamping[axis], dt);
            position += frameRotation * error;
        } else {
            position = desired;
        }
    }

    // Applied after damping and framing, so neither can take the shot below the floor.
    position.y = std::max(position.y, minHeight);

    glm::quat rotation = self->rotation();
    if (aimTarget) {
        const glm::vec3 aim = m_state.aim - position;
        if (glm::dot(aim, aim) > 1e-12f) {
            // Turned up (or down) about its own x, so the aim shows off the middle.
            const float tilt = std::atan(screenY * std::tan(glm::radians(lens.fieldOfView) * 0.5f));
            // A positive tilt turns the view down, which raises the aim in the picture: screenY
            // 0.5 with a 60 degree field of view gives about 16 degrees.
            const glm::quat desired = Transform::LookRotation(aim) * glm::angleAxis(tilt, glm::vec3(1.0f, 0.0f, 0.0f));
            rotation = damp ? glm::normalize(glm::slerp(rotation, desired, DampShare(lookAtDamping, dt))) : desired;
        }
    }

    self->SetPositionAndRotation(position, rotation);
    m_state.position = position;
    m_state.rotation = rotation;
    m_state.lens = lens;
    return m_state;
}

} // namespace Platform
