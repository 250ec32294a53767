#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/sim/Body.h"
#include "platform/physics/sim/BroadPhase.h"
#include "platform/physics/sim/Contact.h"
#include "platform/physics/sim/JointDef.h"
#include "platform/physics/sim/Pose.h"
#include "platform/physics/sim/ShapeDesc.h"
#include "platform/physics/sim/Shapes.h"
#include "platform/physics/sim/Solver.h"
#include "platform/physics/sim/TriangleMesh.h"

namespace Platform::Sim {

struct PairEvent {
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    uint64_t key = 0;
    void* userA = nullptr;
    void* userB = nullptr;
    // Collision entry only: first contact, normal from A to B, velocity of B relative to A there.
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

struct RayHit {
    ShapeId shape;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Rigid bodies, shapes and joints, stepped at a fixed rate. The same calls in the same order
// give the same results. Calls with the id of a destroyed thing do nothing.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    SolverSettings solver;
    float sleepDelay = 0.5f;       // seconds below the speeds before a group of bodies sleeps
    float sleepLinearSpeed = 0.1f; // m/s
    float sleepAngularSpeed = 0.15f; // rad/s
    float contactOffset = 0.01f;   // contacts are tracked this far before the surfaces meet

    // Bodies.
    BodyId CreateBody(const Pose& origin);
    // Shapes still on it become fixed in place.
    void DestroyBody(BodyId id);
    // nullptr for a destroyed body.
    Body* body(BodyId id) { return Live(m_bodies, id); }
    const Body* body(BodyId id) const { return Live(m_bodies, id); }
    bool IsBody(BodyId id) const { return body(id) != nullptr; }
    // Teleports the body's origin (wakes it).
    void SetBodyPose(BodyId id, const Pose& origin);
    // A kinematic body moves there during the next step, with the matching velocity.
    void MoveKinematic(BodyId id, const Pose& origin);
    void SetKinematic(BodyId id, bool kinematic);
    void SetMass(BodyId id, float mass);
    void WakeUp(BodyId id);
    void Sleep(BodyId id);
    // Brings the centre of mass and inertia up to date with the body's shapes.
    void UpdateMassNow(BodyId id);
    // Changes the velocities at once: a linear impulse at the centre of mass and an angular one.
    void AddImpulse(BodyId id, const glm::vec3& linear, const glm::vec3& angular);
    // World inverse inertia, without the frozen axes (zero for a destroyed body).
    glm::mat3 InverseInertiaWorld(BodyId id);

    // Shapes.
    ShapeId CreateShape(const ShapeDesc& desc, BodyId body, const Pose& frame, const glm::vec3& scale);
    // Exit events of the trigger pairs it was in (those whose entry was delivered) go to `exits`.
    void DestroyShape(ShapeId id, std::vector<PairEvent>* exits);
    // Frame of the shape's object: relative to the body's origin, or the world with no body.
    void SetShapePlacement(ShapeId id, BodyId body, const Pose& frame, const glm::vec3& scale);
    void SetShapeDesc(ShapeId id, const ShapeDesc& desc);
    bool IsShape(ShapeId id) const { return Live(m_shapes, id) != nullptr; }
    // nullptr for a destroyed shape.
    const ShapeDesc* shapeDesc(ShapeId id) const;
    // The body it moves with; none for a fixed or destroyed shape.
    BodyId shapeBody(ShapeId id) const;
    // World bounds; empty at the origin for a destroyed shape.
    Aabb shapeBounds(ShapeId id);
    size_t shapeCount() const { return m_shapeCount; }
    // Triangles dropped from the last mesh given to this shape (bad indices, no area).
    size_t droppedTriangles(ShapeId id) const;

    // Joints.
    JointId CreateJoint(const JointDef& def);
    void DestroyJoint(JointId id);
    // The joint's settings, to change its limits in place; nullptr for no joint.
    JointDef* joint(JointId id);
    // Turn of body a relative to body b about the joint's axis, from the rest pose (radians).
    float JointTwist(JointId id) const;

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    void Step(float dt);
    // What the last step raised, in a fixed order.
    const std::vector<PairEvent>& events() const { return m_events; }
    // Marks a trigger pair's entry as delivered; false when the pair has ended since.
    bool ClaimEntry(uint64_t key);

    // Bodies held back because their state stopped being finite (counted since creation).
    size_t invalidSteps() const { return m_invalidSteps; }

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, RayHit& hit);

private:
    struct ShapeRec {
        bool alive = false;
        uint32_t generation = 0;
        uint32_t order = 0;
        ShapeDesc desc;
        uint32_t body = kNoSlot;
        Pose frame;
        glm::vec3 scale{1.0f};
        WorldShape world;
        std::unique_ptr<TriangleMesh> worldMesh;
        Pose meshPose;
        glm::vec3 meshScale{0.0f};
        size_t dropped = 0;
        int proxy = -1;
        float margin = 0.0f; // speculative reach of its body this step
        bool dirty = true;   // world geometry stale
        bool moved = true;   // changed since the last step: bounds and pairs to look at again
        bool active = false; // moved or may move this step
        bool listed = false; // in m_movedShapes
    };
    struct JointRec {
        bool alive = false;
        uint32_t generation = 0;
        JointDef def;
        JointImpulses impulses;
    };
    // Slots below are indices into the record lists, checked by the public calls.
    struct ContactRec {
        uint32_t a, b;
        ContactPoint c;
    };
    struct Pair {
        uint64_t key = 0;
        uint32_t a = kNoSlot, b = kNoSlot; // a has the lower order
        bool trigger = false;
        bool touching = false;
        bool notified = false;
    };

    // The record `id` names, or nullptr when it is destroyed (its slot free or reused).
    template <class Rec, class IdType>
    static Rec* Live(std::vector<Rec>& records, IdType id) {
        return id.index < records.size() && records[id.index].alive && records[id.index].generation == id.generation
                   ? &records[id.index]
                   : nullptr;
    }
    template <class Rec, class IdType>
    static const Rec* Live(const std::vector<Rec>& records, IdType id) {
        return Live(const_cast<std::vector<Rec>&>(records), id);
    }
    uint32_t BodySlot(BodyId id) const { return IsBody(id) ? id.index : kNoSlot; }
    BodyId BodyAt(uint32_t slot) const {
        return slot == kNoSlot ? BodyId{} : BodyId{slot, m_bodies[slot].generation};
    }
    const WorldShape& worldShape(uint32_t shape);
    void UpdateShape(uint32_t shape);
    // Stale geometry, bounds and pairs to look at again in the next step.
    void MarkMoved(uint32_t shape);
    void ReserveStepLists();
    void UpdateMass(uint32_t body);
    void WakeBody(uint32_t body);
    bool ShouldPair(const ShapeRec& a, const ShapeRec& b) const;
    bool JointConnected(uint32_t a, uint32_t b) const;
    bool Moving(uint32_t body) const;
    float PairMargin(const ShapeRec& a, const ShapeRec& b, float dt) const;
    const Pair* FindOldPair(uint64_t key) const;
    int Find(int i);
    void Union(int a, int b);
    // The step's phases, in order.
    void MoveKinematicBodies(float dt);
    void RefreshMovingShapes(float dt);
    void RefreshShape(uint32_t shape, float dt);
    void FindCandidatePairs();
    void LinkIslands(float dt);
    void NarrowPhase(float dt);
    void OverlapTrigger(Pair pair, const Pair* old);
    void CollideSolids(Pair pair, const Pair* old, float dt);
    PairEvent CollisionEntry(const Pair& pair, const Manifold& manifold) const;
    void RaiseTriggerExits();
    void ApplyForces(float dt);
    void Solve(float dt);
    void BuildSolver(float dt);
    int SolverIndex(uint32_t body);
    void AddContactRow(const ContactRec& contact, float dt);
    void AddJointRow(JointRec& joint);
    void WriteBack(float dt);
    void UpdateSleep(float dt);

    std::vector<Body> m_bodies;
    std::vector<uint32_t> m_freeBodies;
    std::vector<ShapeRec> m_shapes;
    std::vector<uint32_t> m_freeShapes;
    size_t m_shapeCount = 0;
    uint32_t m_nextOrder = 1;
    std::vector<JointRec> m_joints;
    std::vector<uint32_t> m_freeJoints;
    std::vector<bool> m_massDirty;
    std::vector<bool> m_moved; // kinematic bodies that moved this step
    uint32_t m_layerMask[32];

    BroadPhase m_broad;
    std::vector<std::pair<uint32_t, uint32_t>> m_candidates;
    std::vector<std::pair<uint64_t, std::pair<uint32_t, uint32_t>>> m_sortedCandidates;
    std::vector<Pair> m_pairs;
    std::vector<Pair> m_nextPairs;
    std::vector<PairEvent> m_events;
    static constexpr size_t kPairRoomPerShape = 4;
    std::vector<ContactRec> m_contacts;
    Manifold m_manifold;
    std::vector<int> m_parent; // islands
    // What a raycast asks of each shape first, by slot, kept apart from the shapes' records.
    struct RayKey {
        bool alive = false;
        bool trigger = false;
        uint32_t layerBit = 0; // 0 for a layer outside the mask's 32
    };
    std::vector<RayKey> m_rayKeys;
    void KeepRayKey(uint32_t shape);
    std::vector<uint32_t> m_movedShapes;   // shapes marked moved since the last step
    std::vector<uint32_t> m_refreshShapes; // the step's shapes that may need refreshing
    std::vector<uint32_t> m_activeShapes;  // shapes made active in the last step
    std::vector<char> m_islandFlags;
    std::vector<float> m_islandRest;
    size_t m_invalidSteps = 0;
    std::vector<float> m_restSpeed; // motion of the last step over the sleep speeds
    std::vector<int> m_solverIndex;
    Solver m_solver;
    std::vector<const WorldShape*> m_massScratch;
};

} // namespace Platform::Sim
