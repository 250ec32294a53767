#pragma once
#include <glm/glm.hpp>

namespace Platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // toward the object receiving the collision
    float separation = 0.0f;
};

// What OnCollisionEnter receives: the other collider and the first contact.
class Collision {
public:
    Collision(Collider* other, const ContactPoint& contact, const glm::vec3& relativeVelocity)
        : m_other(other), m_contact(contact), m_relativeVelocity(relativeVelocity) {}

    Collider* collider() const { return m_other; }
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
    // Velocity of the other object relative to this one at the contact.
    const glm::vec3& relativeVelocity() const { return m_relativeVelocity; }
    int contactCount() const { return 1; }
    const ContactPoint& GetContact(int /*index*/) const { return m_contact; }

private:
    Collider* m_other;
    ContactPoint m_contact;
    glm::vec3 m_relativeVelocity;
};

} // namespace Platform
