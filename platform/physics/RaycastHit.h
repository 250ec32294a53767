/*
 * Carries one ray hit by value; the collider pointer is not owned and starts null.
 */
#pragma once
#include <glm/glm.hpp>

namespace Platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

} // namespace Platform
