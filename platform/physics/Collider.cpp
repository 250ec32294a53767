/*
 * Ties a collider to the physics world while it is enabled and passes on its moves and changes.
 * With m_world null, settings are only stored.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

Collider::~Collider() {
    if (m_world) m_world->Remove(this);
}

// The one place, besides a change of trigger kind, where the collider asks to join the world.
void Collider::OnEnable() { Engine::Current().GetModule<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
    if (m_world) m_world->Remove(this);
}

void Collider::TransformMoved(Transform&) {
    if (m_world) m_world->Moved(this);
}

void Collider::TransformGone(Transform&) {
    if (m_world) m_world->Gone(this);
}

void Collider::isTrigger(bool value) {
    if (value == m_isTrigger) return;
    m_isTrigger = value;
    // Leaves its pairs (raising exits) and comes back as the other kind.
    if (PhysicsWorld* world = m_world) {
        // The local pointer still names the world for Add, whatever Remove does to m_world.
        world->Remove(this);
        if (isActiveAndEnabled()) world->Add(this);
    }
}

void Collider::material(const PhysicsMaterial& value) {
    m_material = value;
    Changed();
}

void Collider::Changed() {
    if (m_world) m_world->Refresh(this);
}

Bounds Collider::bounds() const {
    // Outside a world there is no shape to measure.
    if (!m_world) return Bounds();
    Sim::Aabb box = m_world->sim().shapeBounds(m_shape);
    return Bounds::FromMinMax(box.min, box.max);
}

} // namespace Platform
