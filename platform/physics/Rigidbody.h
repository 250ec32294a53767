#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/sim/Body.h"

namespace Platform {

class Collider;
class PhysicsWorld;

// Moves its object by physics (dynamic) or follows the object's transform (kinematic), with
// the colliders of the object and its descendants that have no nearer rigid body.
// It can't be disabled; it leaves the world while its object is inactive.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    void mass(float value);
    float drag() const { return m_drag; }
    void drag(float value);
    float angularDrag() const { return m_angularDrag; }
    void angularDrag(float value);
    // Radians per second.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void maxAngularVelocity(float value);
    bool useGravity() const { return m_useGravity; }
    void useGravity(bool value);
    bool isKinematic() const { return m_isKinematic; }
    void isKinematic(bool value);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void constraints(RigidbodyConstraints value);

    glm::vec3 velocity() const;
    void velocity(const glm::vec3& value);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void angularVelocity(const glm::vec3& value);

    // The body's pose as the physics world holds it.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Centre of mass, in the object's frame and in the world.
    glm::vec3 centerOfMass() const;
    glm::vec3 worldCenterOfMass() const;
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // A kinematic body travels there during the next fixed step (a dynamic one jumps there).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool CanDisable() const override { return false; }

private:
    friend class PhysicsWorld;
    friend class Joint;
    Sim::Body* body() const;
    void Push(); // settings into the world
    void ApplyForce(const glm::vec3& linear, const glm::vec3& angular, ForceMode mode);

    PhysicsWorld* m_world = nullptr;
    Sim::BodyId m_id;
    uint32_t m_version = 0;
    bool m_moveRequested = false;
    std::vector<Collider*> m_colliders;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_maxAngularVelocity = 50.0f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    // Held while the body is out of the world.
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
};

} // namespace Platform
