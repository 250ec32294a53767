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

Platform::Transform* RiderBody() {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    PlayerController* rider = level ? level->player.get() : nullptr;
    return rider ? (rider->movingWidth() ? rider->movingWidth() : rider->transform()) : nullptr;
}

// How far the rider's body has gone in all, summed as the signs look: a sign's plane that far
// ahead of the body can't be reached before the body has gone at least that far. Another
// body (or none) starts a new epoch, and the signs look again.
struct RiderTravel {
    int frame = -1;
    Platform::Ref<Platform::Transform> body;
    glm::vec3 last{0.0f};
    double distance = 0.0;
    uint32_t epoch = 1;

    static RiderTravel& Now() {
        static RiderTravel travel;
        if (travel.frame != Platform::Time::frameCount()) {
            travel.frame = Platform::Time::frameCount();
            if (Platform::Transform* body = RiderBody(); body != travel.body.get() || !body) {
                travel.body = body;
                ++travel.epoch;
                if (body) travel.last = body->position();
            }
        }
        if (const Platform::Transform* body = travel.body.get()) {
            const glm::vec3 at = body->position();
            if (at != travel.last) travel.distance += double(glm::length(at - travel.last));
            travel.last = at;
        }
        return travel;
    }
};

// Slack for rounding: the plane's distance is looked at again a little before it could be met.
constexpr double kTravelShare = 0.99;
constexpr double kTravelSlack = 0.5;

} // namespace

float GiveWay::StandingAt(float cameraDistance) { return SmoothStep((cameraDistance - kNear) / (kFar - kNear)); }

float GiveWay::StandingAfter(float seconds) { return 1.0f - SmoothStep(seconds / kSinkSeconds); }

void GiveWay::Start() {
    if (Platform::Transform* t = shown.get()) m_scale = t->localScale();
}

bool GiveWay::RiderMayHavePassed() {
    const RiderTravel& travel = RiderTravel::Now();
    return !travel.body.get() || travel.epoch != m_travelEpoch || travel.distance >= m_lookAgainAt ||
           transform()->version() != m_version;
}

void GiveWay::LateUpdate() {
    Platform::Transform* t = shown.get();
    if (!t) return;
    if (!m_passed && !RiderMayHavePassed()) return;
    const glm::vec3 at = transform()->position();
    const glm::vec3 ahead = transform()->forward();
    if (!m_passed) {
        Platform::Transform* body = RiderBody();
        const float along = body ? glm::dot(body->position() - at, ahead) : 0.0f;
        m_passed = body && along > 0.0f;
        if (!m_passed) {
            const RiderTravel& travel = RiderTravel::Now();
            m_travelEpoch = travel.epoch;
            m_lookAgainAt = travel.distance + kTravelShare * double(-along) - kTravelSlack;
            m_version = transform()->version();
            return;
        }
    } else {
        m_sincePassed += Platform::Time::deltaTime();
    }
    float standing = StandingAfter(m_sincePassed);
    if (const Platform::Camera* camera = Platform::Camera::main())
        standing = std::min(standing, StandingAt(glm::dot(at - camera->transform()->position(), ahead)));
    // Sunk once its time is over, it stays down whatever the camera does.
    if (m_sincePassed >= kSinkSeconds && standing == 0.0f && m_standing == 0.0f) LeaveLateUpdates();
    if (standing == m_standing) return;
    m_standing = standing;
    t->localScale(m_scale * standing);
    t->gameObject()->SetActive(standing > 0.0f);
}

} // namespace Brindo
