/*
 * Keeps the bodies, shapes and joints of a simulation and answers ray queries against them.
 * Records live in slots reused through free lists, and an id pairs a slot with its generation, so
 * an old id finds nothing. Much of the work is put off: setters raise flags, and world geometry
 * and mass are worked out when next needed. MarkMoved flags a shape and lists it, and Raycast
 * tries listed shapes apart from the broad phase. Changing a shape's trigger flag, layer or life
 * calls for a new ray key, and m_pairs has to stay sorted by key for ClaimEntry.
 */
#include "platform/physics/sim/World.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/sim/Geometry.h"
#include "platform/physics/sim/MassProperties.h"
#include "platform/physics/sim/Raycast.h"

namespace Platform::Sim {

namespace {

// A fresh record in a free slot (or a new one), alive, with the slot's current generation.
template <class T>
uint32_t Allocate(std::vector<T>& items, std::vector<uint32_t>& free) {
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
        // The generation has to outlive the reset, or an id from the slot's earlier use would
        // match again.
        const uint32_t generation = items[slot].generation;
        items[slot] = T{};
        items[slot].generation = generation;
    } else {
        slot = uint32_t(items.size());
        items.emplace_back();
        items[slot].generation = 1;
        // The free list can't outgrow the records: sized with them, a release never allocates.
        if (free.capacity() < items.capacity()) free.reserve(items.capacity());
    }
    items[slot].alive = true;
    return slot;
}

// Frees the slot; its next use gets a new generation, so ids of this one go stale.
template <class T>
void Release(std::vector<T>& items, std::vector<uint32_t>& free, uint32_t slot) {
    const uint32_t next = items[slot].generation + 1;
    items[slot] = T{};
    // Generation 0 is skipped when the counter wraps, so a slot in use never carries it.
    items[slot].generation = next == 0 ? 1 : next;
    free.push_back(slot);
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

} // namespace

World::World() {
    // A set bit means that two layers ignore each other, so all zeros lets every layer meet every
    // other.
    for (uint32_t& m : m_layerMask) m = 0;
}

World::~World() = default;

// ---- Bodies -------------------------------------------------------------------------------

BodyId World::CreateBody(const Pose& origin) {
    const uint32_t slot = Allocate(m_bodies, m_freeBodies);
    // Runs parallel to m_bodies and has to cover the new slot before the flag is raised below.
    if (m_massDirty.size() < m_bodies.size()) m_massDirty.resize(m_bodies.size());
    Body& b = m_bodies[slot];
    b.position = origin.position;
    b.rotation = glm::normalize(origin.rotation);
    m_massDirty[slot] = true;
    return BodyAt(slot);
}

// The shapes outlive their body. Each stays where it is as a fixed shape, its frame changed from
// the body's space to the world's, which needs the origin read before the record is reset.
void World::DestroyBody(BodyId id) {
    Body* b = body(id);
    if (!b) return;
    Pose origin = b->origin();
    for (uint32_t s : b->shapes) {
        ShapeRec& r = m_shapes[s];
        r.frame = origin * r.frame;
        r.body = kNoSlot;
        MarkMoved(s);
        m_broad.SetFixed(r.proxy, true);
    }
    Release(m_bodies, m_freeBodies, id.index);
}

void World::SetBodyPose(BodyId id, const Pose& origin) {
    Body* b = body(id);
    if (!b) return;
    b->rotation = glm::normalize(origin.rotation);
    // The position is that of the centre of mass, not of the object's origin, so the offset is
    // turned by the new rotation, which has to be set first.
    b->position = origin.position + b->rotation * b->localCom;
    // A target from MoveKinematic would otherwise still be waiting after the body was placed
    // elsewhere.
    b->hasTarget = false;
    for (uint32_t s : b->shapes) MarkMoved(s);
    WakeBody(id.index);
}

// Only records where the body should go; neither the pose nor the shapes change here.
void World::MoveKinematic(BodyId id, const Pose& origin) {
    Body* b = body(id);
    if (!b) return;
    b->hasTarget = true;
    b->target = {origin.position, glm::normalize(origin.rotation)};
}

void World::SetKinematic(BodyId id, bool kinematic) {
    Body* b = body(id);
    // Setting the same value again returns early, so it neither stops the body nor wakes it.
    if (!b || b->kinematic == kinematic) return;
    b->kinematic = kinematic;
    b->hasTarget = false;
    b->velocity = glm::vec3(0.0f);
    b->angularVelocity = glm::vec3(0.0f);
    for (uint32_t s : b->shapes) MarkMoved(s);
    WakeBody(id.index);
}

// The new mass is only noted. Inertia follows when UpdateMass next runs for this body.
void World::SetMass(BodyId id, float mass) {
    Body* b = body(id);
    if (!b) return;
    b->mass = mass;
    m_massDirty[id.index] = true;
}

void World::WakeUp(BodyId id) {
    if (IsBody(id)) WakeBody(id.index);
}

// Takes a slot without checking it, so the caller must know it is live; WakeUp is the checked way
// in.
void World::WakeBody(uint32_t slot) {
    Body& b = m_bodies[slot];
    b.awake = true;
    b.sleepTime = 0.0f;
}

// Velocities are cleared so that the body doesn't resume its old motion when it wakes.
void World::Sleep(BodyId id) {
    Body* b = body(id);
    if (!b) return;
    b->awake = false;
    b->velocity = glm::vec3(0.0f);
    b->angularVelocity = glm::vec3(0.0f);
}

// Brings the mass up to date for callers that need it before it would otherwise be refreshed; does
// nothing if no change is pending.
void World::UpdateMassNow(BodyId id) {
    if (IsBody(id) && m_massDirty[id.index]) UpdateMass(id.index);
}

glm::mat3 World::InverseInertiaWorld(BodyId id) {
    if (!IsBody(id)) return glm::mat3(0.0f);
    UpdateMassNow(id);
    const Body& b = m_bodies[id.index];
    glm::mat3 R = glm::mat3_cast(b.rotation);
    // Turns the local inertia into world axes, so the result holds only for the current rotation.
    glm::mat3 invI = R * b.invInertiaLocal * glm::transpose(R);
    glm::mat3 M(0.0f);
    for (int k = 0; k < 3; ++k) M[k][k] = (b.constraints & (kFreezeRotationX << k)) ? 0.0f : 1.0f;
    // Masking on both sides clears the row and the column of a frozen axis. With x frozen, a
    // turning impulse about x does nothing, and one about y or z causes no turning about x.
    return M * invI * M;
}

// The linear part acts at the centre of mass and causes no turning. Frozen axes take no speed, and
// a body that isn't dynamic ignores the call.
void World::AddImpulse(BodyId id, const glm::vec3& linear, const glm::vec3& angular) {
    Body* found = body(id);
    if (!found || !found->dynamic()) return;
    Body& b = *found;
    glm::vec3 dv = linear * b.invMass();
    for (int k = 0; k < 3; ++k)
        if (b.constraints & (kFreezePositionX << k)) dv[k] = 0.0f;
    b.velocity += dv;
    b.angularVelocity += InverseInertiaWorld(id) * angular;
    WakeUp(id);
}

void World::UpdateMass(uint32_t slot) {
    m_massDirty[slot] = false;
    Body& b = m_bodies[slot];
    m_massScratch.clear();
    for (uint32_t s : b.shapes) {
        // Mass is computed from world geometry, so each shape is first brought to the body's
        // current pose. The scratch list points into m_shapes, which must not grow before
        // ComputeMassProperties is done.
        UpdateShape(s);
        const ShapeRec& r = m_shapes[s];
        if (!r.desc.trigger && r.world.type != ShapeType::Mesh) m_massScratch.push_back(&r.world);
    }
    if (m_massScratch.empty()) // triggers only: they shape the body then
        for (uint32_t s : b.shapes)
            if (m_shapes[s].world.type != ShapeType::Mesh) m_massScratch.push_back(&m_shapes[s].world);
    ComputeMassProperties(b, m_massScratch);
}

// ---- Shapes -------------------------------------------------------------------------------

ShapeId World::CreateShape(const ShapeDesc& desc, BodyId body, const Pose& frame, const glm::vec3& scale) {
    const uint32_t slot = Allocate(m_shapes, m_freeShapes);
    ShapeRec& r = m_shapes[slot];
    // Counts up and isn't reused like the slot, so it tells which of two shapes is older; Raycast
    // settles ties with it.
    r.order = m_nextOrder++;
    r.desc = desc;
    KeepRayKey(slot);
    r.body = BodySlot(body);
    r.frame = frame;
    r.scale = scale;
    // The broad phase needs bounds at once, so the world geometry is worked out before the proxy
    // is added.
    UpdateShape(slot);
    r.proxy = m_broad.Add(r.world.Bounds(), slot, r.body == kNoSlot);
    // Lists the new shape, so Raycast tries it directly until the list is next worked off.
    MarkMoved(slot);
    if (r.body != kNoSlot) {
        m_bodies[r.body].shapes.push_back(slot);
        // One more shape changes the body's mass distribution, even if its pose stays the same.
        m_massDirty[r.body] = true;
        WakeBody(r.body);
    }
    ++m_shapeCount;
    ReserveStepLists();
    return {slot, r.generation};
}

// Room in the step's pair lists for a few pairs a shape, made with the shapes (when a level
// is built) rather than in a step that meets more overlaps than any before.
void World::ReserveStepLists() {
    // A shape is listed as moved once, and refreshed or made active at most twice a step.
    for (auto* list : {&m_movedShapes, &m_refreshShapes, &m_activeShapes})
        if (list->capacity() < 2 * m_shapes.size()) list->reserve(4 * m_shapes.size());
    const size_t room = kPairRoomPerShape * m_shapeCount;
    // The capacity of m_pairs stands for all five lists, which are grown together here.
    if (m_pairs.capacity() >= room) return;
    // At least doubles, so adding shapes one by one doesn't reallocate each time: a capacity of
    // 100 with room for 104 needed grows to 200.
    const size_t grown = std::max(room, 2 * m_pairs.capacity());
    m_candidates.reserve(grown);
    m_sortedCandidates.reserve(grown);
    m_pairs.reserve(grown);
    m_nextPairs.reserve(grown);
    m_events.reserve(grown);
}

// Safe to call repeatedly: the listed flag keeps a shape from entering the list twice, which the
// room made in ReserveStepLists counts on.
void World::MarkMoved(uint32_t shape) {
    ShapeRec& r = m_shapes[shape];
    r.dirty = r.moved = true;
    if (r.listed) return;
    r.listed = true;
    m_movedShapes.push_back(shape);
}

void World::KeepRayKey(uint32_t shape) {
    // Sized to the capacity of m_shapes, so the keys grow only when the records do.
    if (m_rayKeys.size() < m_shapes.size()) m_rayKeys.resize(m_shapes.capacity());
    const ShapeRec& r = m_shapes[shape];
    const int layer = r.desc.layer;
    // A layer outside 0 to 31 gets no bit, so no mask can match it and rays pass it by. Layer 5
    // gives 32.
    m_rayKeys[shape] = {r.alive, r.desc.trigger, layer >= 0 && layer <= 31 ? 1u << layer : 0u};
}

// Removes the shape's pairs, its proxy and its place in the body's list before the slot is
// released, since each step reads the record. Exit events go only to trigger pairs whose entry was
// claimed, and only if the caller passes a list.
void World::DestroyShape(ShapeId id, std::vector<PairEvent>* exits) {
    if (!IsShape(id)) return;
    const uint32_t slot = id.index;
    ShapeRec& r = m_shapes[slot];
    size_t keep = 0;
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        const Pair& p = m_pairs[i];
        if (p.a == slot || p.b == slot) {
            if (p.trigger && p.notified && exits) {
                PairEvent e;
                e.kind = PairEvent::Kind::TriggerExit;
                e.key = p.key;
                e.userA = m_shapes[p.a].desc.user;
                e.userB = m_shapes[p.b].desc.user;
                exits->push_back(e);
            }
            // Whatever rested on it wakes up.
            const uint32_t other = p.a == slot ? p.b : p.a;
            if (const uint32_t ob = m_shapes[other].body; ob != kNoSlot) WakeBody(ob);
            continue;
        }
        // Kept pairs slide down in their old order, so the list stays sorted by key.
        m_pairs[keep++] = p;
    }
    m_pairs.resize(keep);
    m_broad.Remove(r.proxy);
    if (r.body != kNoSlot) {
        auto& list = m_bodies[r.body].shapes;
        list.erase(std::find(list.begin(), list.end(), slot));
        m_massDirty[r.body] = true;
        WakeBody(r.body);
    }
    Release(m_shapes, m_freeShapes, slot);
    // Done after the reset: the slot may still be in m_movedShapes, and the key is what makes
    // Raycast pass over it.
    KeepRayKey(slot);
    --m_shapeCount;
}

// Moves a shape to another body, or to none, and sets its frame and scale. Frames within the small
// tolerances count as equal, and the rotation test takes the absolute value because q and -q are
// the same rotation.
void World::SetShapePlacement(ShapeId id, BodyId bodyId, const Pose& frame, const glm::vec3& scale) {
    if (!IsShape(id)) return;
    const uint32_t slot = id.index;
    ShapeRec& r = m_shapes[slot];
    const uint32_t body = BodySlot(bodyId);
    // A collider carried along by its body keeps its frame: nothing to redo.
    if (body == r.body && scale == r.scale && glm::length(frame.position - r.frame.position) < 1e-5f &&
        std::abs(glm::dot(frame.rotation, r.frame.rotation)) > 1.0f - 1e-6f)
        return;
    if (body != r.body) {
        // The old body loses a shape, so its mass is stale and it must wake: it may have been
        // resting on this one.
        if (r.body != kNoSlot) {
            auto& list = m_bodies[r.body].shapes;
            list.erase(std::find(list.begin(), list.end(), slot));
            m_massDirty[r.body] = true;
            WakeBody(r.body);
        }
        if (body != kNoSlot) {
            m_bodies[body].shapes.push_back(slot);
            WakeBody(body);
        }
        r.body = body;
        m_broad.SetFixed(r.proxy, body == kNoSlot);
    }
    r.frame = frame;
    r.scale = scale;
    MarkMoved(id.index);
    // Needed even when the body is the same, since a shifted or rescaled shape changes the centre
    // of mass and inertia.
    if (body != kNoSlot) m_massDirty[body] = true;
}

void World::SetShapeDesc(ShapeId id, const ShapeDesc& desc) {
    if (!IsShape(id)) return;
    ShapeRec& r = m_shapes[id.index];
    // UpdateShape compares only pose and scale before it reuses the built triangles, so a new
    // source mesh has to discard them here, before the old description is overwritten. Sources are
    // compared by pointer; MarkMoved below makes sure that the geometry is rebuilt before
    // worldShape hands it out.
    if (desc.mesh != r.desc.mesh) r.worldMesh.reset();
    r.desc = desc;
    KeepRayKey(id.index);
    MarkMoved(id.index);
    if (r.body != kNoSlot) {
        m_massDirty[r.body] = true;
        WakeBody(r.body);
    }
}

// The pointer is into m_shapes, so it shouldn't be kept across a CreateShape, which can move the
// records.
const ShapeDesc* World::shapeDesc(ShapeId id) const {
    const ShapeRec* r = Live(m_shapes, id);
    return r ? &r->desc : nullptr;
}

BodyId World::shapeBody(ShapeId id) const {
    const ShapeRec* r = Live(m_shapes, id);
    return r ? BodyAt(r->body) : BodyId{};
}

Aabb World::shapeBounds(ShapeId id) {
    if (!IsShape(id)) return Aabb{};
    return worldShape(id.index).Bounds();
}

// The count from the latest build of the shape's world triangles.
size_t World::droppedTriangles(ShapeId id) const {
    const ShapeRec* r = Live(m_shapes, id);
    return r ? r->dropped : 0;
}

// The way to read geometry between steps: a shape moved since its last update is refreshed first.
const WorldShape& World::worldShape(uint32_t slot) {
    if (m_shapes[slot].dirty) UpdateShape(slot);
    return m_shapes[slot].world;
}

void World::UpdateShape(uint32_t slot) {
    ShapeRec& r = m_shapes[slot];
    const ShapeDesc& d = r.desc;
    // A shape without a body has its frame in world space already.
    const Pose P = r.body != kNoSlot ? m_bodies[r.body].origin() * r.frame : r.frame;
    const glm::vec3 s = r.scale;
    WorldShape& w = r.world;
    w.type = d.type;
    // Scale comes before the pose, so an offset stretches along the shape's own axes.
    const glm::vec3 center = P * (s * d.center);
    switch (d.type) {
    case ShapeType::Sphere:
        w.sphere.center = center;
        // A sphere can't be stretched unevenly, so it takes the largest scale: radius 0.5 at scale
        // (1, -3, 2) becomes 1.5.
        w.sphere.radius = std::max(0.0f, d.radius) * std::max(MaxAbs(s.x, s.y), std::abs(s.z));
        break;
    case ShapeType::Capsule: {
        int axis = std::clamp(d.direction, 0, 2);
        // The radius takes the larger scale of the two axes across the capsule, and the height
        // takes the one along it.
        float radius = std::max(0.0f, d.radius) * MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float height = std::max(0.0f, d.height) * std::abs(s[axis]);
        // The height includes both caps, so the segment is what they leave. Radius 0.5 and height
        // 2 along y at scale (2, 1, 1) give radius 1 and half 0, which is a sphere.
        float half = std::max(0.0f, 0.5f * height - radius);
        glm::vec3 dir(0.0f);
        dir[axis] = 1.0f;
        dir = P.rotation * dir;
        w.capsule = {center - dir * half, center + dir * half, radius};
        break;
    }
    case ShapeType::Box:
        w.box.center = center;
        w.box.axes = glm::mat3_cast(P.rotation);
        w.box.half = glm::max(glm::abs(s * d.size) * 0.5f, glm::vec3(0.0f));
        break;
    case ShapeType::Mesh: {
        // Rebuilding transforms every vertex and makes a new tree, so it is done only when the
        // pose or scale differs at all. The comparison is exact.
        bool same = r.worldMesh && r.meshPose.position == P.position && r.meshPose.rotation == P.rotation &&
                    r.meshScale == s;
        if (!same) {
            if (!r.worldMesh) r.worldMesh = std::make_unique<TriangleMesh>();
            std::vector<glm::vec3> verts;
            std::vector<uint32_t> noIndices;
            if (d.mesh) {
                verts.reserve(d.mesh->vertices.size());
                for (const glm::vec3& v : d.mesh->vertices) verts.push_back(P * (s * v));
            }
            // A description without a mesh builds an empty tree, so w.mesh is still a valid
            // pointer that nothing hits.
            r.dropped = r.worldMesh->Build(verts, d.mesh ? d.mesh->indices : noIndices);
            r.meshPose = P;
            r.meshScale = s;
        }
        // Borrowed from r.worldMesh, which owns the triangles and has to outlive each use of w.
        w.mesh = r.worldMesh.get();
        break;
    }
    }
    r.dirty = false;
}

// ---- Joints and filters -------------------------------------------------------------------

JointId World::CreateJoint(const JointDef& def) {
    const uint32_t slot = Allocate(m_joints, m_freeJoints);
    m_joints[slot].def = def;
    // Sleeping bodies would otherwise not respond to the new joint. An id that names no body is
    // passed over.
    WakeUp(def.a);
    WakeUp(def.b);
    return {slot, m_joints[slot].generation};
}

void World::DestroyJoint(JointId id) {
    const JointRec* j = Live(m_joints, id);
    if (!j) return;
    // The bodies are woken first because Release wipes the definition that names them.
    WakeUp(j->def.a);
    WakeUp(j->def.b);
    Release(m_joints, m_freeJoints, id.index);
}

JointDef* World::joint(JointId id) {
    JointRec* j = Live(m_joints, id);
    return j ? &j->def : nullptr;
}

float World::JointTwist(JointId id) const {
    const JointRec* j = Live(m_joints, id);
    if (!j) return 0.0f;
    const JointDef& d = j->def;
    const Body* a = body(d.a);
    const Body* b = body(d.b);
    // A missing body counts as the unturned world. The angle is measured as in the solver, a
    // relative to b, and lies between -pi and pi.
    glm::quat qa = a ? a->rotation : glm::quat(1, 0, 0, 0);
    glm::quat qb = b ? b->rotation : glm::quat(1, 0, 0, 0);
    float twist, swing;
    glm::vec3 axis;
    SwingTwist(glm::conjugate(qb * d.frameB) * (qa * d.frameA), twist, axis, swing);
    return twist;
}

void World::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        // Both directions are written, so a lookup works in either order: layers 3 and 5 set bit 5
        // of entry 3 and bit 3 of entry 5.
        m_layerMask[a] |= 1u << b;
        m_layerMask[b] |= 1u << a;
    } else {
        m_layerMask[a] &= ~(1u << b);
        m_layerMask[b] &= ~(1u << a);
    }
}

bool World::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (m_layerMask[a] >> b) & 1u;
}

// Marks a trigger pair's entry as reported, which is what later entitles it to an exit event in
// DestroyShape. Returns false if the pair has ended since or isn't a trigger pair. The binary
// search needs m_pairs sorted by key.
bool World::ClaimEntry(uint64_t key) {
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    if (it == m_pairs.end() || it->key != key || !it->trigger) return false;
    it->notified = true;
    return true;
}

// ---- Queries ------------------------------------------------------------------------------

// The box a ray's segment sweeps, a little grown so rounding never leaves a shape it enters
// outside; false when the ray has no end or isn't finite.
static bool SegmentBox(const glm::vec3& origin, const glm::vec3& dir, float length, Aabb& box) {
    const glm::vec3 end = origin + dir * length;
    if (!std::isfinite(length) || !std::isfinite(end.x) || !std::isfinite(end.y) || !std::isfinite(end.z) ||
        !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
        return false;
    box = {glm::min(origin, end), glm::max(origin, end)};
    // Rounding error grows with the size of the coordinates, so the margin does too: a largest
    // coordinate of 1000 gives 0.001 + 0.01 = 0.011.
    const glm::vec3 size = glm::max(glm::abs(origin), glm::abs(end));
    box.Expand(1e-3f + 1e-5f * std::max(size.x, std::max(size.y, size.z)));
    return true;
}

bool World::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                    bool hitTriggers, RayHit& hit) {
    float len = glm::length(direction);
    // Written as negated tests so that NaN is turned away along with a zero direction and a
    // negative distance.
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    glm::vec3 dir = direction / len;
    glm::vec3 inv = 1.0f / dir;
    bool found = false;
    // Passed on as the limit for later shapes, so those entirely behind the nearest hit drop out
    // early.
    float best = maxDistance;
    uint32_t bestOrder = 0;
    // The nearest entry wins, the older shape on a tie: the same whatever order they're tried in.
    auto tryShape = [&](uint32_t id) {
        // Most shapes are passed over on their key alone, without a look at their records.
        const RayKey& key = m_rayKeys[id];
        if (!key.alive || (key.trigger && !hitTriggers) || !(layerMask & key.layerBit)) return;
        const ShapeRec& s = m_shapes[id];
        const WorldShape& w = worldShape(id);
        if (w.Bounds().RayEntry(origin, inv, best) < 0.0f) return;
        float t;
        glm::vec3 n;
        if (!RayShape(w, origin, dir, best, t, n)) return;
        if (found && (t > best || (t == best && s.order > bestOrder))) return;
        found = true;
        best = t;
        bestOrder = s.order;
        hit = {ShapeId{id, s.generation}, origin + dir * t, n, t};
    };
    Aabb segment;
    // An endless ray has no box to look up, so every slot is tried; dead ones drop out on their
    // key.
    if (!SegmentBox(origin, dir, maxDistance, segment)) {
        for (uint32_t id = 0; id < m_shapes.size(); ++id) tryShape(id);
        return found;
    }
    // The broad phase's boxes hold every shape as the last step left it; those moved since
    // are listed apart.
    m_broad.Query(segment, [&](uint32_t id) {
        // Listed shapes are left to the loop below, since their boxes here may be out of date and
        // they would be tried twice.
        if (!m_shapes[id].listed) tryShape(id);
    });
    for (uint32_t id : m_movedShapes) tryShape(id);
    return found;
}

} // namespace Platform::Sim
