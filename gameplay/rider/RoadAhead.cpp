#include "gameplay/rider/RoadAhead.h"

#include <algorithm>

#include "gameplay/rider/PlayerController.h"
#include "platform/core/Transform.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"

namespace Brindo {

void RoadAhead::LateUpdate() {
    PlayerController* r = rider.get();
    const Platform::BezierSpline* road = r ? r->currentSpline() : nullptr;
    const Platform::BezierWalker* walker = r ? r->walker() : nullptr;
    if (!road || !walker || !(road->length() > 0.0f)) return;
    const float t = walker->normalizedT() + distance / road->length();
    glm::vec3 tangent = road->GetTangent(std::min(t, 1.0f));
    if (glm::dot(tangent, tangent) < 1e-8f) return;
    tangent = glm::normalize(tangent);
    glm::vec3 point = t <= 1.0f ? road->GetPoint(t) : road->GetPoint(1.0f) + tangent * ((t - 1.0f) * road->length());
    if (const Platform::Transform* body = r->movingWidth()) {
        const glm::vec3 right = glm::vec3(tangent.z, 0.0f, -tangent.x);
        if (glm::dot(right, right) > 1e-8f) point += glm::normalize(right) * body->localPosition().x;
    }
    transform()->SetPositionAndRotation(point, Platform::Transform::LookRotation(tangent));
}

} // namespace Brindo
