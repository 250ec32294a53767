/*
 * Keeps a joint's settings and passes changes on to the PhysicsWorld it joined in OnEnable. A new
 * anchor, axis, connected body or collision flag forms the joint again, with the current poses as
 * its rest; new limits leave it standing. Outside a world the setters only store, and the values
 * are read when the joint forms.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

Joint::~Joint() {
    if (m_world) m_world->Remove(this);
}

void Joint::OnEnable() { Engine::Current().GetModule<PhysicsWorld>().Add(this); }

void Joint::OnDisable() {
    if (m_world) m_world->Remove(this);
}

glm::vec3 Joint::secondaryAxis() const { return glm::vec3(0.0f, 1.0f, 0.0f); }

void Joint::connectedBody(Rigidbody* body) {
    m_connected = body;
    // Lets TryForm tell a joint whose connected body is absent, which has to wait, from one meant
    // to be held to the world.
    m_hasConnected = body != nullptr;
    Reform();
}

void Joint::anchor(const glm::vec3& value) {
    m_anchor = value;
    Reform();
}

void Joint::axis(const glm::vec3& value) {
    m_axis = value;
    Reform();
}

void Joint::autoConfigureConnectedAnchor(bool value) {
    m_autoConnectedAnchor = value;
    Reform();
}

void Joint::connectedAnchor(const glm::vec3& value) {
    m_connectedAnchor = value;
    // Left on, TryForm would overwrite the value just set.
    m_autoConnectedAnchor = false;
    Reform();
}

void Joint::enableCollision(bool value) {
    m_enableCollision = value;
    Reform();
}

void Joint::LimitsChanged() {
    if (m_world) m_world->UpdateLimits(this);
}

float Joint::CurrentTwist() const {
    if (!m_world) return 0.0f;
    return m_world->sim().JointTwist(m_joint);
}

void Joint::Reform() {
    if (m_world) m_world->Reform(this);
}

} // namespace Platform
