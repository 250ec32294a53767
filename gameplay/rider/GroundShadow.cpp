#include "gameplay/rider/GroundShadow.h"

#include <algorithm>

#include "gameplay/track/SplineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"

namespace Brindo {

namespace {
// The ray starts this far above the rider's feet, so a road it rides on is always below.
constexpr float kRayStart = 0.5f;
} // namespace

void GroundShadow::LateUpdate() {
    Platform::BlobShadow* shadow = GetComponent<Platform::BlobShadow>();
    Platform::Transform* body = transform()->parent();
    if (!shadow || !body) return;
    const glm::vec3 feet = body->position();
    Platform::RaycastHit hit;
    const uint32_t roads = 1u << SplineConfig::kRoadLayer;
    if (!Platform::Physics::Raycast(feet + glm::vec3(0.0f, kRayStart, 0.0f), {0.0f, -1.0f, 0.0f}, hit, kRayStart + kReach,
                                    roads)) {
        m_height = -1.0f;
        shadow->opacity = 0.0f;
        return;
    }
    m_height = std::max(feet.y - hit.point.y, 0.0f);
    // Flat on the ground, along the rider's heading.
    const glm::vec3 normal = glm::normalize(hit.normal);
    glm::vec3 ahead = body->forward() - normal * glm::dot(body->forward(), normal);
    if (glm::dot(ahead, ahead) < 1e-6f) ahead = glm::cross(body->right(), normal);
    transform()->SetPositionAndRotation(hit.point, Platform::Transform::LookRotation(glm::normalize(ahead), normal));
    shadow->opacity = kOpacity * (1.0f - std::min(m_height / kReach, 1.0f));
}

} // namespace Brindo
