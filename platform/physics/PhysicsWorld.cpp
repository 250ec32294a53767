/*
 * Couples the simulation to the scene: a step takes moved transforms in, advances the simulation,
 * writes body poses back and then raises callbacks, in that order. Colliders, bodies and joints
 * are held by raw pointer, so each must be removed before it dies; their counterparts in the
 * simulation are reached by id. A collider belongs to the nearest registered body on its own
 * object or above. Version numbers of transforms tell moves by game code from those the step made
 * itself. Joints that can't form yet wait for a later sync.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

namespace {

Sim::Pose PoseOf(const Transform* t) { return {t->position(), t->rotation()}; }

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Every running behaviour of the object, by index: a callback may add components meanwhile.
template <class F>
void ForBehaviours(GameObject* go, const char* hook, F&& f) {
    const auto& components = go->components();
    const size_t count = components.size();
    // The count is taken beforehand, so components added by a callback miss this event; the second
    // bound covers a list that shrinks.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components[i].get());
        if (!b || !b->isActiveAndEnabled()) continue;
        detail::Guard(hook, go->name(), [&] { f(*b); });
    }
}

} // namespace

PhysicsWorld::PhysicsWorld() = default;

// After an earlier shutdown the lists are empty, and this does nothing.
PhysicsWorld::~PhysicsWorld() { OnShutdown(); }

void PhysicsWorld::OnShutdown() {
    // Components that outlive the module keep no pointer to it.
    for (Collider* c : m_colliders) {
        if (c->m_placed) c->m_placed->listener(nullptr);
        c->m_nextOnTransform = nullptr;
        c->m_world = nullptr;
        c->m_shape = {};
        c->m_body = nullptr;
    }
    for (Rigidbody* rb : m_bodies) {
        rb->m_world = nullptr;
        rb->m_id = {};
        rb->m_colliders.clear();
    }
    for (Joint* j : m_joints) {
        j->m_world = nullptr;
        j->m_joint = {};
    }
    m_colliders.clear();
    m_movedColliders.clear();
    m_bodies.clear();
    m_joints.clear();
}

void PhysicsWorld::Tick() { Step(Time::fixedDeltaTime()); }

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    SyncTransforms();
    m_world.Step(dt);
    // Comes before Dispatch so that callbacks see the poses after the step; whatever they move is
    // taken in by the next sync.
    WriteBack();
    Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    SyncBodies();
    SyncColliders();
    if (m_jointsPending) {
        // A joint that still can't form is not tried at each sync, only after the flag is set
        // again, as when a body is added or removed.
        m_jointsPending = false;
        for (Joint* j : m_joints)
            if (!j->m_joint) TryForm(j);
    }
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers) {
    // Game code may have moved objects since the last step, and the ray should meet them where
    // they are now.
    SyncTransforms();
    Sim::RayHit h;
    if (!m_world.Raycast(origin, direction, maxDistance, layerMask, hitTriggers, h)) return false;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = static_cast<Collider*>(m_world.shapeDesc(h.shape)->user);
    return true;
}

// ---- Colliders ----------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider* c) const {
    // A Rigidbody without an id is passed over, which covers one not yet added and one that Remove
    // is taking out.
    for (const GameObject* go = c->gameObject(); go; go = go->parentObject())
        for (const auto& component : go->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->m_id) return rb;
    return nullptr;
}

static Sim::ShapeDesc DescOf(Collider* c, const Sim::ShapeDesc& geometry) {
    Sim::ShapeDesc d = geometry;
    d.trigger = c->isTrigger();
    d.layer = c->gameObject()->layer();
    d.material = {c->material().friction, c->material().bounciness};
    // The way back from ray hits and pair events to the collider.
    d.user = c;
    return d;
}

void PhysicsWorld::Add(Collider* c) {
    if (c->m_world) return;
    Rigidbody* body = FindBody(c);
    Transform* t = c->transform();
    Sim::Pose pose = PoseOf(t);
    // Pose of the shape within its body: with an unturned body at x = 5 and the collider at x = 7,
    // the frame lies at x = 2. Without a body it is the world pose.
    Sim::Pose frame = body ? PoseOf(body->transform()).Inverse() * pose : pose;
    c->m_world = this;
    c->m_placed = t;
    // Needs m_placed, set just above.
    Listen(c);
    c->m_layer = c->gameObject()->layer();
    c->m_shape = m_world.CreateShape(DescOf(c, c->Describe()), body ? body->m_id : Sim::BodyId{}, frame, t->lossyScale());
    c->m_body = body;
    c->m_version = t->version();
    if (body) body->m_colliders.push_back(c);
    m_colliders.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->m_world != this) return;
    // Exits go on the end of a kept list (a callback may remove more colliders), read by index.
    const size_t first = m_exitScratch.size();
    m_world.DestroyShape(c->m_shape, &m_exitScratch);
    const size_t end = m_exitScratch.size();
    // Kept aside because m_body is cleared before the exits go out, and the body's behaviours must
    // still hear of them.
    Rigidbody* body = c->m_body;
    if (body) Erase(body->m_colliders, c);
    c->m_shape = {};
    c->m_body = nullptr;
    c->m_world = nullptr;
    Erase(m_colliders, c);
    StopListening(c);
    for (size_t i = first; i < end; ++i) {
        // Copied because a nested Remove may grow the list and move its storage.
        const Sim::PairEvent e = m_exitScratch[i];
        auto* a = static_cast<Collider*>(e.userA);
        auto* b = static_cast<Collider*>(e.userB);
        DeliverTrigger(*a, a == c ? body : a->m_body, *b, false);
        DeliverTrigger(*b, b == c ? body : b->m_body, *a, false);
    }
    // Cuts off only what this call added. If an outer Remove holds events 0 and 1, a nested one
    // starts at 2 and shrinks the list back to 2, leaving the outer one's events in place.
    m_exitScratch.resize(first);
}

void PhysicsWorld::Refresh(Collider* c) {
    if (c->m_world != this) return;
    // Recorded so that SyncColliders doesn't take the same layer change for a new one.
    c->m_layer = c->gameObject()->layer();
    m_world.SetShapeDesc(c->m_shape, DescOf(c, c->Describe()));
}

void PhysicsWorld::Place(Collider* c, Rigidbody* body) {
    Transform* t = c->transform();
    Sim::Pose pose = PoseOf(t);
    Sim::Pose frame = body ? PoseOf(body->transform()).Inverse() * pose : pose;
    // Keeps m_body and the bodies' collider lists in agreement: a collider is in the list of the
    // body it points to and in no other.
    if (body != c->m_body) {
        if (c->m_body) Erase(c->m_body->m_colliders, c);
        if (body) body->m_colliders.push_back(c);
        c->m_body = body;
    }
    m_world.SetShapePlacement(c->m_shape, body ? body->m_id : Sim::BodyId{}, frame, t->lossyScale());
    c->m_version = t->version();
}

void PhysicsWorld::SyncColliders() {
    // Layers are looked at only when one was set since the last time.
    if (GameObject::layerChanges() != m_layerChanges) {
        m_layerChanges = GameObject::layerChanges();
        for (Collider* c : m_colliders)
            if (c->gameObject()->layer() != c->m_layer) Refresh(c);
    }
    // Only colliders on a transform that moved since the last sync can be out of place.
    for (size_t i = 0; i < m_movedColliders.size(); ++i) {
        Collider* c = m_movedColliders[i];
        Transform* t = c->m_placed;
        t->Heard();
        // The version decides, not the presence in the list: a collider already brought up to date
        // by Place or WriteBack is skipped.
        if (t->version() != c->m_version) Place(c, c->m_body);
    }
    m_movedColliders.clear();
}

void PhysicsWorld::Listen(Collider* c) {
    Transform* t = c->m_placed;
    // New colliders go to the front. When A and then B are added on one transform, B is the
    // listener and links to A.
    c->m_nextOnTransform = static_cast<Collider*>(t->listener());
    t->listener(c);
    if (m_movedColliders.capacity() < m_colliders.capacity()) m_movedColliders.reserve(m_colliders.capacity());
}

void PhysicsWorld::StopListening(Collider* c) {
    // Done even when the transform is gone, or the next sync would still visit a collider that has
    // left.
    std::erase(m_movedColliders, c);
    Transform* t = c->m_placed;
    if (!t) return;
    auto* first = static_cast<Collider*>(t->listener());
    if (first == c) {
        // The next collider takes over as listener, or null when this was the last one.
        t->listener(c->m_nextOnTransform);
    } else {
        for (Collider* p = first; p; p = p->m_nextOnTransform)
            if (p->m_nextOnTransform == c) {
                p->m_nextOnTransform = c->m_nextOnTransform;
                break;
            }
    }
    c->m_nextOnTransform = nullptr;
}

void PhysicsWorld::Moved(Collider* first) {
    for (Collider* c = first; c; c = c->m_nextOnTransform) m_movedColliders.push_back(c);
}

// Only when a transform goes before its colliders have left the world.
void PhysicsWorld::Gone(Collider* first) {
    for (Collider* c = first; c;) {
        std::erase(m_movedColliders, c);
        // Tells StopListening that there is no transform left to unhook from.
        c->m_placed = nullptr;
        c = std::exchange(c->m_nextOnTransform, nullptr);
    }
}

// ---- Bodies -------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody* rb) {
    if (rb->m_world) return;
    Transform* t = rb->transform();
    rb->m_world = this;
    // FindBody counts only bodies with an id, so this must come before the colliders are looked
    // through below.
    rb->m_id = m_world.CreateBody(PoseOf(t));
    rb->m_version = t->version();
    rb->Push();
    m_bodies.push_back(rb);
    // Colliders below it that had no nearer body now move with it.
    for (Collider* c : m_colliders)
        if (Rigidbody* nearest = FindBody(c); nearest != c->m_body) Place(c, nearest);
    // Some joint may have been waiting for this body.
    m_jointsPending = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    if (rb->m_world != this) return;
    for (Joint* j : m_joints) {
        const Sim::JointDef* d = m_world.joint(j->m_joint);
        if (d && (d->a == rb->m_id || d->b == rb->m_id)) {
            m_world.DestroyJoint(j->m_joint);
            // An empty id marks the joint as not formed; it stays in m_joints and can form again
            // once the body is back.
            j->m_joint = {};
        }
    }
    m_jointsPending = true;
    const Sim::Body& b = *m_world.body(rb->m_id);
    // Velocities are saved on the component, as the simulation's copy goes with DestroyBody.
    rb->m_velocity = b.velocity;
    rb->m_angularVelocity = b.angularVelocity;
    const Sim::BodyId id = rb->m_id;
    // From here on FindBody passes over this body, so its colliders go to the next one up, or to
    // none.
    rb->m_id = {};
    // Walked from a local list, with m_body cleared first, so that Place has no old list to erase
    // from.
    std::vector<Collider*> colliders = std::move(rb->m_colliders);
    rb->m_colliders.clear();
    for (Collider* c : colliders) {
        c->m_body = nullptr;
        Place(c, FindBody(c));
    }
    // Only after the shapes have been placed elsewhere, so that none still hangs from the body.
    m_world.DestroyBody(id);
    rb->m_world = nullptr;
    Erase(m_bodies, rb);
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody* rb : m_bodies) {
        Transform* t = rb->transform();
        // WriteBack records the version it leaves behind, so a difference means something else
        // moved the transform.
        if (t->version() == rb->m_version) continue;
        rb->m_version = t->version();
        if (rb->m_isKinematic)
            m_world.MoveKinematic(rb->m_id, PoseOf(t));
        else
            m_world.SetBodyPose(rb->m_id, PoseOf(t));
    }
}

void PhysicsWorld::WriteBack() {
    m_depthScratch.clear();
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        Rigidbody* rb = m_bodies[i];
        const Sim::Body& b = *m_world.body(rb->m_id);
        // A kinematic body follows its transform, so there is nothing to write unless a move was
        // requested. Left out here, it keeps its old version, and a move by its parent is taken in
        // at the next sync.
        if (b.kinematic && !rb->m_moveRequested) continue;
        int depth = 0;
        for (const Transform* p = rb->transform()->parent(); p; p = p->parent()) ++depth;
        m_depthScratch.push_back({depth, i});
    }
    // Parents first: placing a parent carries its children, which are then placed themselves.
    // A resting body carried along by a moving parent is put back where physics holds it.
    std::sort(m_depthScratch.begin(), m_depthScratch.end());
    for (const auto& [depth, i] : m_depthScratch) {
        Rigidbody* rb = m_bodies[i];
        const Sim::Body& b = *m_world.body(rb->m_id);
        Transform* t = rb->transform();
        if (!b.stepped && !rb->m_moveRequested && t->version() == rb->m_version) continue;
        Sim::Pose o = b.origin();
        t->SetPositionAndRotation(o.position, o.rotation);
        rb->m_moveRequested = false;
        rb->m_version = t->version();
    }
    // Records the versions once all bodies are placed. Otherwise the next sync would take the
    // step's own motion for moves by game code and set these bodies and colliders again.
    for (const auto& [depth, i] : m_depthScratch) {
        Rigidbody* rb = m_bodies[i];
        rb->m_version = rb->transform()->version();
        for (Collider* c : rb->m_colliders) c->m_version = c->transform()->version();
    }
}

// ---- Joints -------------------------------------------------------------------------------

void PhysicsWorld::Add(Joint* j) {
    if (j->m_world) return;
    j->m_world = this;
    m_joints.push_back(j);
    TryForm(j);
    if (!j->m_joint) m_jointsPending = true;
}

void PhysicsWorld::Remove(Joint* j) {
    if (j->m_world != this) return;
    m_world.DestroyJoint(j->m_joint);
    j->m_joint = {};
    j->m_world = nullptr;
    Erase(m_joints, j);
}

void PhysicsWorld::Reform(Joint* j) {
    if (j->m_world != this) return;
    m_world.DestroyJoint(j->m_joint);
    j->m_joint = {};
    TryForm(j);
    if (!j->m_joint) m_jointsPending = true;
}

void PhysicsWorld::UpdateLimits(Joint* j) {
    if (j->m_world != this) return;
    Sim::JointDef* d = m_world.joint(j->m_joint);
    // Not formed yet: TryForm will read the new limits through Configure.
    if (!d) return;
    j->Configure(*d);
    // Bodies at rest are woken so that the new limits act on them.
    m_world.WakeUp(d->a);
    m_world.WakeUp(d->b);
}

void PhysicsWorld::TryForm(Joint* j) {
    Rigidbody* own = j->GetComponent<Rigidbody>();
    // Returning without a joint leaves m_joint empty, which is what SyncTransforms looks for when
    // it tries again.
    if (!own || !own->m_id) return;
    Rigidbody* other = j->m_connected.get();
    if (j->m_hasConnected && (!other || !other->m_id)) return; // wait for it
    if (other == own) return;

    Sim::JointDef def;
    j->Configure(def);
    Transform* t = j->transform();
    const Sim::Pose ownPose = PoseOf(t);
    const glm::vec3 worldAnchor = t->TransformPoint(j->m_anchor);
    glm::vec3 x = glm::length(j->m_axis) > 1e-6f ? glm::normalize(j->m_axis) : glm::vec3(1, 0, 0);
    glm::vec3 y = j->secondaryAxis();
    // Takes out the part of y along x. With both axes at (0,1,0) nothing is left, and the next
    // line falls back to (1,0,0), since x.y is not below 0.9.
    y -= x * glm::dot(x, y);
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), y -= x * glm::dot(x, y);
    y = glm::normalize(y);
    // The turning axis becomes the frame's x axis, with y and z square to it.
    const glm::quat frame = glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));

    def.a = own->m_id;
    // TransformPoint applies scale but the pose undoes only position and rotation, so the anchor
    // is in scaled units: (0,1,0) on an object scaled by 2 becomes (0,2,0).
    def.anchorA = ownPose.Inverse() * worldAnchor;
    def.frameA = frame;
    def.enableCollision = j->m_enableCollision;
    if (other) {
        const Sim::Pose otherPose = PoseOf(other->transform());
        def.b = other->m_id;
        if (j->m_autoConnectedAnchor) j->m_connectedAnchor = other->transform()->InverseTransformPoint(worldAnchor);
        def.anchorB = otherPose.Inverse() * other->transform()->TransformPoint(j->m_connectedAnchor);
        // The same world orientation as frameA, seen from the other body. The two frames agree as
        // the joint forms, which makes this pose the zero of its angles.
        def.frameB = glm::conjugate(otherPose.rotation) * ownPose.rotation * frame;
    } else {
        def.b = {};
        if (j->m_autoConnectedAnchor) j->m_connectedAnchor = worldAnchor;
        def.anchorB = j->m_connectedAnchor;
        def.frameB = ownPose.rotation * frame;
    }
    j->m_joint = m_world.CreateJoint(def);
}

// ---- Notifications ------------------------------------------------------------------------

void PhysicsWorld::DeliverTrigger(Collider& self, Rigidbody* selfBody, Collider& other, bool enter) {
    GameObject* go = self.gameObject();
    auto call = [&](Behaviour& b) {
        if (enter)
            b.OnTriggerEnter(other);
        else
            b.OnTriggerExit(other);
    };
    const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
    ForBehaviours(go, hook, call);
    // Skipped when collider and body share an object, so its behaviours are called once.
    if (selfBody && selfBody->gameObject() != go) ForBehaviours(selfBody->gameObject(), hook, call);
}

void PhysicsWorld::DeliverCollision(Collider& self, Collider& other, const Sim::PairEvent& e, bool first) {
    ContactPoint contact;
    contact.point = e.point;
    // The event is told from the first collider's side. For a normal of (0,1,0) and a relative
    // velocity of (0,-3,0), the first gets (0,-1,0) and (0,-3,0), the second (0,1,0) and (0,3,0).
    contact.normal = first ? -e.normal : e.normal;
    Collision collision(&other, contact, first ? e.relativeVelocity : -e.relativeVelocity);
    GameObject* go = self.gameObject();
    auto call = [&](Behaviour& b) { b.OnCollisionEnter(collision); };
    ForBehaviours(go, "OnCollisionEnter", call);
    if (Rigidbody* rb = self.m_body; rb && rb->gameObject() != go) ForBehaviours(rb->gameObject(), "OnCollisionEnter", call);
}

void PhysicsWorld::Dispatch() {
    const std::vector<Sim::PairEvent>& events = m_world.events();
    for (size_t i = 0; i < events.size(); ++i) {
        const Sim::PairEvent e = events[i];
        auto* a = static_cast<Collider*>(e.userA);
        auto* b = static_cast<Collider*>(e.userB);
        switch (e.kind) {
        case Sim::PairEvent::Kind::TriggerEnter:
            // A callback may have switched one of them off since the step.
            if (!m_world.ClaimEntry(e.key)) break;
            DeliverTrigger(*a, a->m_body, *b, true);
            // Asked again because the first delivery ran game code, which may have ended the
            // overlap.
            if (!m_world.ClaimEntry(e.key)) break;
            DeliverTrigger(*b, b->m_body, *a, true);
            break;
        case Sim::PairEvent::Kind::TriggerExit:
            DeliverTrigger(*a, a->m_body, *b, false);
            DeliverTrigger(*b, b->m_body, *a, false);
            break;
        case Sim::PairEvent::Kind::CollisionEnter:
            // Remove clears m_world, so a collider switched off by an earlier callback gets no
            // collision; the test is repeated between the two deliveries.
            if (a->m_world != this || b->m_world != this) break;
            DeliverCollision(*a, *b, e, true);
            if (a->m_world != this || b->m_world != this) break;
            DeliverCollision(*b, *a, e, false);
            break;
        }
    }
}

} // namespace Platform
