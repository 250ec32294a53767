#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace Platform {

class SphereCollider : public Collider {
public:
    const glm::vec3& center() const { return m_center; }
    void center(const glm::vec3& value);
    // Scaled by the largest axis of the object's scale.
    float radius() const { return m_radius; }
    void radius(float value);

protected:
    Sim::ShapeDesc Describe() const override;

private:
    glm::vec3 m_center{0.0f};
    float m_radius = 0.5f;
};

} // namespace Platform
