#include "gameplay/track/GiveWay.h"

#include <algorithm>

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Brindo {

namespace {

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

float GiveWay::StandingAt(float cameraDistance) { return SmoothStep((cameraDistance - kNear) / (kFar - kNear)); }

float GiveWay::StandingAfter(float seconds) { return 1.0f - SmoothStep(seconds / kSinkSeconds); }

void GiveWay::Start() {
    if (Platform::Transform* t = shown.get()) m_scale = t->localScale();
}

void GiveWay::LateUpdate() {
    Platform::Transform* t = shown.get();
    if (!t) return;
    const glm::vec3 at = transform()->position();
    const glm::vec3 ahead = transform()->forward();
    if (!m_passed) {
        GameManager* manager = GameManager::Instance();
        Level* level = manager ? manager->level() : nullptr;
        PlayerController* rider = level ? level->player.get() : nullptr;
        Platform::Transform* body = rider ? (rider->movingWidth() ? rider->movingWidth() : rider->transform()) : nullptr;
        m_passed = body && glm::dot(body->position() - at, ahead) > 0.0f;
        if (!m_passed) return;
    } else {
        m_sincePassed += Platform::Time::deltaTime();
    }
    float standing = StandingAfter(m_sincePassed);
    if (const Platform::Camera* camera = Platform::Camera::main())
        standing = std::min(standing, StandingAt(glm::dot(at - camera->transform()->position(), ahead)));
    if (standing == m_standing) return;
    m_standing = standing;
    t->localScale(m_scale * standing);
    t->gameObject()->SetActive(standing > 0.0f);
}

} // namespace Brindo
