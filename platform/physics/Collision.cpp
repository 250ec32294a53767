/*
 * Looks up the rigid body, object or transform through the collider at the time of each call
 * instead of keeping copies, and gives null when there is no collider.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace Platform {

Rigidbody* Collision::rigidbody() const { return m_other ? m_other->attachedRigidbody() : nullptr; }
GameObject* Collision::gameObject() const { return m_other ? m_other->gameObject() : nullptr; }
Transform* Collision::transform() const { return m_other ? m_other->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

} // namespace Platform
