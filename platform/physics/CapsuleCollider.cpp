/*
 * Holds a capsule's measures, bounded by the setters, and passes them to the simulation.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace Platform {

void CapsuleCollider::center(const glm::vec3& value) {
    m_center = value;
    Changed();
}

void CapsuleCollider::radius(float value) {
    // NaN becomes zero too, since it fails the comparison.
    m_radius = value > 0.0f ? value : 0.0f;
    Changed();
}

void CapsuleCollider::height(float value) {
    // May be less than twice the radius; Describe passes both on unadjusted.
    m_height = value > 0.0f ? value : 0.0f;
    Changed();
}

void CapsuleCollider::direction(int value) {
    m_direction = std::clamp(value, 0, 2);
    Changed();
}

Sim::ShapeDesc CapsuleCollider::Describe() const {
    Sim::ShapeDesc d;
    d.type = Sim::ShapeType::Capsule;
    d.center = m_center;
    d.radius = m_radius;
    d.height = m_height;
    d.direction = m_direction;
    return d;
}

} // namespace Platform
