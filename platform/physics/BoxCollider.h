#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace Platform {

class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return m_center; }
    void center(const glm::vec3& value);
    // Full size along the object's axes, before the object's scale.
    const glm::vec3& size() const { return m_size; }
    void size(const glm::vec3& value);

protected:
    Sim::ShapeDesc Describe() const override;

private:
    glm::vec3 m_center{0.0f};
    glm::vec3 m_size{1.0f};
};

} // namespace Platform
