/*
 * Stores a sphere's local centre and radius, calls Changed after each edit, and packs both into a
 * ShapeDesc.
 */
#include "platform/physics/SphereCollider.h"

namespace Platform {

void SphereCollider::center(const glm::vec3& value) {
    m_center = value;
    Changed();
}

void SphereCollider::radius(float value) {
    // Negative and NaN radii become 0.
    m_radius = value > 0.0f ? value : 0.0f;
    Changed();
}

Sim::ShapeDesc SphereCollider::Describe() const {
    Sim::ShapeDesc d;
    d.type = Sim::ShapeType::Sphere;
    d.center = m_center;
    d.radius = m_radius;
    return d;
}

} // namespace Platform
