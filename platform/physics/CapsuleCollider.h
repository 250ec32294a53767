#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace Platform {

// A cylinder with round ends along one of the object's axes.
class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    const glm::vec3& center() const { return m_center; }
    void center(const glm::vec3& value);
    float radius() const { return m_radius; }
    void radius(float value);
    // End to end, caps included; never less than twice the radius in effect.
    float height() const { return m_height; }
    void height(float value);
    int direction() const { return m_direction; }
    // 0 x, 1 y, 2 z; other values are kept within that range.
    void direction(int value);

protected:
    Sim::ShapeDesc Describe() const override;

private:
    glm::vec3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = Y;
};

} // namespace Platform
