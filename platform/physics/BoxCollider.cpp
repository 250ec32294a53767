/*
 * Holds a box's centre and size for the simulation and reports each change so the shape is
 * refreshed.
 */
#include "platform/physics/BoxCollider.h"

namespace Platform {

void BoxCollider::center(const glm::vec3& value) {
    m_center = value;
    Changed();
}

void BoxCollider::size(const glm::vec3& value) {
    // Negative sizes become zero, axis by axis.
    m_size = glm::max(value, glm::vec3(0.0f));
    Changed();
}

Sim::ShapeDesc BoxCollider::Describe() const {
    Sim::ShapeDesc d;
    d.type = Sim::ShapeType::Box;
    d.center = m_center;
    d.size = m_size;
    return d;
}

} // namespace Platform
