#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/sim/World.h"

namespace Platform {

class Collider;
class GameObject;
class Joint;
class Rigidbody;

// The engine's physics: steps the world after each FixedUpdate, keeps it in step with the
// transforms, and raises trigger and collision notifications before the step ends.
class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    ModuleOrder order() const override { return FrameOrder::kPhysics; }
    void Tick() override;
    void OnShutdown() override;

    // One step of dt seconds (the engine steps with Time::fixedDeltaTime()).
    void Step(float dt);
    // Takes transform changes made since the last step into the world now.
    void SyncTransforms();
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, bool hitTriggers);

    Sim::World& sim() { return m_world; }
    size_t colliderCount() const { return m_colliders.size(); }
    size_t bodyCount() const { return m_bodies.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class HingeJoint;

    void Add(Collider* c);
    void Remove(Collider* c);
    void Refresh(Collider* c); // geometry or material changed
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Add(Joint* j);
    void Remove(Joint* j);
    void Reform(Joint* j);
    void UpdateLimits(Joint* j);

    // The colliders of a transform hang from it in a list; the first hears its moves for all.
    void Listen(Collider* c);
    void StopListening(Collider* c);
    void Moved(Collider* first);
    void Gone(Collider* first);

    Rigidbody* FindBody(const Collider* c) const;
    void Place(Collider* c, Rigidbody* body);
    void TryForm(Joint* j);
    void SyncBodies();
    void SyncColliders();
    void WriteBack();
    void Dispatch();
    // To the behaviours of self's object and of its rigid body's object.
    void DeliverTrigger(Collider& self, Rigidbody* selfBody, Collider& other, bool enter);
    void DeliverCollision(Collider& self, Collider& other, const Sim::PairEvent& e, bool first);

    Sim::World m_world;
    std::vector<Collider*> m_colliders;
    uint64_t m_layerChanges = 0; // GameObject::layerChanges() when the colliders were last looked at
    std::vector<Collider*> m_movedColliders; // on transforms moved since the last sync
    std::vector<Rigidbody*> m_bodies;
    std::vector<Joint*> m_joints;
    std::vector<Rigidbody*> m_writeOrder;
    std::vector<std::pair<int, size_t>> m_depthScratch;
    std::vector<Sim::PairEvent> m_exitScratch;
    bool m_jointsPending = false;
};

} // namespace Platform
