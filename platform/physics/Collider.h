#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/TransformListener.h"
#include "platform/mesh/Bounds.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/sim/Body.h"
#include "platform/physics/sim/ShapeDesc.h"

namespace Platform {

class PhysicsWorld;
class Rigidbody;

// A shape for contacts and trigger volumes. It belongs to the nearest rigid body among its
// object and the object's ancestors, or stands still in the world without one.
// Trigger entry and exit reach the behaviours of both objects (and of the rigid bodies' objects).
class Collider : public Component, private TransformListener {
public:
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void isTrigger(bool value);
    const PhysicsMaterial& material() const { return m_material; }
    void material(const PhysicsMaterial& value);
    // The rigid body it moves with; nullptr for a fixed collider or while disabled.
    Rigidbody* attachedRigidbody() const { return m_body; }
    // World-space box around the shape (empty while disabled).
    Bounds bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The geometry in the object's own frame.
    virtual Sim::ShapeDesc Describe() const = 0;
    // Call after the geometry changed.
    void Changed();

private:
    friend class PhysicsWorld;
    // The first collider of its transform hears the transform's moves for them all.
    void TransformMoved(Transform& t) override;
    void TransformGone(Transform& t) override;

    PhysicsWorld* m_world = nullptr;
    Rigidbody* m_body = nullptr;
    Sim::ShapeId m_shape;
    Transform* m_placed = nullptr; // its object's transform, kept while in a world
    Collider* m_nextOnTransform = nullptr; // the next of its transform's colliders in the world
    uint32_t m_version = 0;
    int m_layer = 0;
    bool m_isTrigger = false;
    PhysicsMaterial m_material;
};

} // namespace Platform
