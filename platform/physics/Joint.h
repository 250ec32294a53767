#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/sim/Body.h"
#include "platform/physics/sim/JointDef.h"

namespace Platform {

class PhysicsWorld;

// Holds the rigid body of its object to a connected body (or to the world) at an anchor.
// The relative pose when the joint forms is its rest pose; limits are angles from it.
// Needs a Rigidbody on the same object; joined bodies don't collide unless enableCollision.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return m_connected.get(); }
    void connectedBody(Rigidbody* body);
    // In the object's frame.
    const glm::vec3& anchor() const { return m_anchor; }
    void anchor(const glm::vec3& value);
    // The turning axis (hinge) or twist axis, in the object's frame.
    const glm::vec3& axis() const { return m_axis; }
    void axis(const glm::vec3& value);
    // When on, the connected anchor is wherever the anchor lies when the joint forms.
    bool autoConfigureConnectedAnchor() const { return m_autoConnectedAnchor; }
    void autoConfigureConnectedAnchor(bool value);
    // In the connected object's frame (world space without a connected body).
    const glm::vec3& connectedAnchor() const { return m_connectedAnchor; }
    void connectedAnchor(const glm::vec3& value);
    bool enableCollision() const { return m_enableCollision; }
    void enableCollision(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Kind and limits of the joint.
    virtual void Configure(Sim::JointDef& def) const = 0;
    // Second axis of the joint's frame (made square to the axis).
    virtual glm::vec3 secondaryAxis() const;
    // Limits changed: keep the rest pose, take the new limits.
    void LimitsChanged();
    // Anchors, axes or bodies changed: form again from the current poses.
    void Reform();
    // Turn about the axis from the rest pose, in radians (0 while not formed).
    float CurrentTwist() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_world = nullptr;
    Sim::JointId m_joint;
    Ref<Rigidbody> m_connected;
    bool m_hasConnected = false;
    glm::vec3 m_anchor{0.0f};
    glm::vec3 m_axis{1.0f, 0.0f, 0.0f};
    glm::vec3 m_connectedAnchor{0.0f};
    bool m_autoConnectedAnchor = true;
    bool m_enableCollision = false;
};

} // namespace Platform
