#include "gameplay/track/GiveWay.h"

#include <algorithm>

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"

namespace Brindo {

float GiveWay::StandingAt(float cameraDistance) {
    const float t = std::clamp((cameraDistance - kNear) / (kFar - kNear), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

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
    }
    const Platform::Camera* camera = Platform::Camera::main();
    if (!camera) return;
    const float standing = StandingAt(glm::dot(at - camera->transform()->position(), ahead));
    if (standing == m_standing) return;
    m_standing = standing;
    t->localScale(m_scale * standing);
    t->gameObject()->SetActive(standing > 0.0f);
}

} // namespace Brindo
