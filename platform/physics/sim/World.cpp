#include "platform/physics/sim/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/sim/Contact.h"
#include "platform/physics/sim/Geometry.h"
#include "platform/physics/sim/MassProperties.h"
#include "platform/physics/sim/Narrowphase.h"
#include "platform/physics/sim/Raycast.h"

namespace Platform::Sim {

namespace {

uint64_t PairKey(uint32_t lo, uint32_t hi) { return (uint64_t(lo) << 32) | hi; }

// A fresh record in a free slot (or a new one), alive, with the slot's current generation.
template <class T>
uint32_t Allocate(std::vector<T>& items, std::vector<uint32_t>& free) {
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
        const uint32_t generation = items[slot].generation;
        items[slot] = T{};
        items[slot].generation = generation;
    } else {
        slot = uint32_t(items.size());
        items.emplace_back();
        items[slot].generation = 1;
    }
    items[slot].alive = true;
    return slot;
}

// Frees the slot; its next use gets a new generation, so ids of this one go stale.
template <class T>
void Release(std::vector<T>& items, std::vector<uint32_t>& free, uint32_t slot) {
    const uint32_t next = items[slot].generation + 1;
    items[slot] = T{};
    items[slot].generation = next == 0 ? 1 : next;
    free.push_back(slot);
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Rotation vector (axis times angle) that turns `from` into `to`.
glm::vec3 RotationBetween(const glm::quat& from, const glm::quat& to) {
    glm::quat d = to * glm::conjugate(from);
    if (d.w < 0.0f) d = -d;
    glm::vec3 v(d.x, d.y, d.z);
    float s = glm::length(v);
    if (s < 1e-9f) return glm::vec3(0.0f);
    return v / s * (2.0f * std::atan2(s, d.w));
}

} // namespace

World::World() {
    for (uint32_t& m : m_layerMask) m = 0;
}

World::~World() = default;

// ---- Bodies -------------------------------------------------------------------------------

BodyId World::CreateBody(const Pose& origin) {
    const uint32_t slot = Allocate(m_bodies, m_freeBodies);
    if (m_massDirty.size() < m_bodies.size()) m_massDirty.resize(m_bodies.size());
    Body& b = m_bodies[slot];
    b.position = origin.position;
    b.rotation = glm::normalize(origin.rotation);
    m_massDirty[slot] = true;
    return BodyAt(slot);
}

void World::DestroyBody(BodyId id) {
    Body* b = body(id);
    if (!b) return;
    Pose origin = b->origin();
    for (uint32_t s : b->shapes) {
        ShapeRec& r = m_shapes[s];
        r.frame = origin * r.frame;
        r.body = kNoSlot;
        r.dirty = r.moved = true;
        m_broad.SetFixed(r.proxy, true);
    }
    Release(m_bodies, m_freeBodies, id.index);
}

void World::SetBodyPose(BodyId id, const Pose& origin) {
    Body* b = body(id);
    if (!b) return;
    b->rotation = glm::normalize(origin.rotation);
    b->position = origin.position + b->rotation * b->localCom;
    b->hasTarget = false;
    for (uint32_t s : b->shapes) m_shapes[s].dirty = m_shapes[s].moved = true;
    WakeBody(id.index);
}

void World::MoveKinematic(BodyId id, const Pose& origin) {
    Body* b = body(id);
    if (!b) return;
    b->hasTarget = true;
    b->target = {origin.position, glm::normalize(origin.rotation)};
}

void World::SetKinematic(BodyId id, bool kinematic) {
    Body* b = body(id);
    if (!b || b->kinematic == kinematic) return;
    b->kinematic = kinematic;
    b->hasTarget = false;
    b->velocity = glm::vec3(0.0f);
    b->angularVelocity = glm::vec3(0.0f);
    for (uint32_t s : b->shapes) m_shapes[s].dirty = m_shapes[s].moved = true;
    WakeBody(id.index);
}

void World::SetMass(BodyId id, float mass) {
    Body* b = body(id);
    if (!b) return;
    b->mass = mass;
    m_massDirty[id.index] = true;
}

void World::WakeUp(BodyId id) {
    if (IsBody(id)) WakeBody(id.index);
}

void World::WakeBody(uint32_t slot) {
    Body& b = m_bodies[slot];
    b.awake = true;
    b.sleepTime = 0.0f;
}

void World::Sleep(BodyId id) {
    Body* b = body(id);
    if (!b) return;
    b->awake = false;
    b->velocity = glm::vec3(0.0f);
    b->angularVelocity = glm::vec3(0.0f);
}

void World::UpdateMassNow(BodyId id) {
    if (IsBody(id) && m_massDirty[id.index]) UpdateMass(id.index);
}

glm::mat3 World::InverseInertiaWorld(BodyId id) {
    if (!IsBody(id)) return glm::mat3(0.0f);
    UpdateMassNow(id);
    const Body& b = m_bodies[id.index];
    glm::mat3 R = glm::mat3_cast(b.rotation);
    glm::mat3 invI = R * b.invInertiaLocal * glm::transpose(R);
    glm::mat3 M(0.0f);
    for (int k = 0; k < 3; ++k) M[k][k] = (b.constraints & (kFreezeRotationX << k)) ? 0.0f : 1.0f;
    return M * invI * M;
}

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
    r.order = m_nextOrder++;
    r.desc = desc;
    r.body = BodySlot(body);
    r.frame = frame;
    r.scale = scale;
    UpdateShape(slot);
    r.proxy = m_broad.Add(r.world.Bounds(), slot, r.body == kNoSlot);
    r.dirty = r.moved = true;
    if (r.body != kNoSlot) {
        m_bodies[r.body].shapes.push_back(slot);
        m_massDirty[r.body] = true;
        WakeBody(r.body);
    }
    ++m_shapeCount;
    return {slot, r.generation};
}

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
    --m_shapeCount;
}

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
    r.dirty = r.moved = true;
    if (body != kNoSlot) m_massDirty[body] = true;
}

void World::SetShapeDesc(ShapeId id, const ShapeDesc& desc) {
    if (!IsShape(id)) return;
    ShapeRec& r = m_shapes[id.index];
    if (desc.mesh != r.desc.mesh) r.worldMesh.reset();
    r.desc = desc;
    r.dirty = r.moved = true;
    if (r.body != kNoSlot) {
        m_massDirty[r.body] = true;
        WakeBody(r.body);
    }
}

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

size_t World::droppedTriangles(ShapeId id) const {
    const ShapeRec* r = Live(m_shapes, id);
    return r ? r->dropped : 0;
}

const WorldShape& World::worldShape(uint32_t slot) {
    if (m_shapes[slot].dirty) UpdateShape(slot);
    return m_shapes[slot].world;
}

void World::UpdateShape(uint32_t slot) {
    ShapeRec& r = m_shapes[slot];
    const ShapeDesc& d = r.desc;
    const Pose P = r.body != kNoSlot ? m_bodies[r.body].origin() * r.frame : r.frame;
    const glm::vec3 s = r.scale;
    WorldShape& w = r.world;
    w.type = d.type;
    const glm::vec3 center = P * (s * d.center);
    switch (d.type) {
    case ShapeType::Sphere:
        w.sphere.center = center;
        w.sphere.radius = std::max(0.0f, d.radius) * std::max(MaxAbs(s.x, s.y), std::abs(s.z));
        break;
    case ShapeType::Capsule: {
        int axis = std::clamp(d.direction, 0, 2);
        float radius = std::max(0.0f, d.radius) * MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float height = std::max(0.0f, d.height) * std::abs(s[axis]);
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
            r.dropped = r.worldMesh->Build(verts, d.mesh ? d.mesh->indices : noIndices);
            r.meshPose = P;
            r.meshScale = s;
        }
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
    WakeUp(def.a);
    WakeUp(def.b);
    return {slot, m_joints[slot].generation};
}

void World::DestroyJoint(JointId id) {
    const JointRec* j = Live(m_joints, id);
    if (!j) return;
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

bool World::JointConnected(uint32_t a, uint32_t b) const {
    const BodyId idA = BodyAt(a), idB = BodyAt(b);
    for (const JointRec& j : m_joints)
        if (j.alive && !j.def.enableCollision &&
            ((j.def.a == idA && j.def.b == idB) || (j.def.a == idB && j.def.b == idA)))
            return true;
    return false;
}

bool World::ShouldPair(const ShapeRec& a, const ShapeRec& b) const {
    if (a.body != kNoSlot && a.body == b.body) return false;
    if (a.body == kNoSlot && b.body == kNoSlot) return false;
    if (a.world.type == ShapeType::Mesh && b.world.type == ShapeType::Mesh) return false;
    if (GetIgnoreLayerCollision(a.desc.layer, b.desc.layer)) return false;
    if (a.desc.trigger || b.desc.trigger) return true;
    bool dynA = a.body != kNoSlot && m_bodies[a.body].dynamic();
    bool dynB = b.body != kNoSlot && m_bodies[b.body].dynamic();
    if (!dynA && !dynB) return false;
    if (a.body != kNoSlot && b.body != kNoSlot && JointConnected(a.body, b.body)) return false;
    return true;
}

float World::PairMargin(const ShapeRec& a, const ShapeRec& b, float dt) const {
    // How much closer the two can come within the step: bodies flying together need none.
    glm::vec3 va(0.0f), vb(0.0f);
    float turn = 0.0f;
    auto add = [&](const ShapeRec& s, glm::vec3& v) {
        if (s.body == kNoSlot) return;
        const Body& body = m_bodies[s.body];
        v = body.velocity + (body.dynamic() ? gravity * dt : glm::vec3(0.0f));
        turn += glm::length(body.angularVelocity) * body.radius;
    };
    add(a, va);
    add(b, vb);
    return (glm::length(va - vb) + turn) * dt + contactOffset;
}

bool World::Moving(uint32_t body) const { return body < m_moved.size() && m_moved[body]; }

const World::Pair* World::FindOldPair(uint64_t key) const {
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return (it != m_pairs.end() && it->key == key) ? &*it : nullptr;
}

bool World::ClaimEntry(uint64_t key) {
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    if (it == m_pairs.end() || it->key != key || !it->trigger) return false;
    it->notified = true;
    return true;
}

int World::Find(int i) {
    while (m_parent[size_t(i)] != i) {
        m_parent[size_t(i)] = m_parent[size_t(m_parent[size_t(i)])];
        i = m_parent[size_t(i)];
    }
    return i;
}

void World::Union(int a, int b) {
    a = Find(a), b = Find(b);
    if (a == b) return;
    if (a < b) std::swap(a, b);
    m_parent[size_t(a)] = b; // the smaller index is the root: independent of visiting order
}

// ---- Step ---------------------------------------------------------------------------------

void World::Step(float dt) {
    m_events.clear();
    if (!(dt > 0.0f)) return;
    const size_t nb = m_bodies.size();
    m_moved.assign(nb, false);
    const float gravityReach = glm::length(gravity) * dt;

    // Kinematic bodies jump to their targets now; their velocity carries the motion into contacts.
    for (uint32_t i = 0; i < nb; ++i) {
        Body& b = m_bodies[i];
        if (!b.alive) continue;
        if (m_massDirty[i]) UpdateMass(i);
        if (!b.kinematic) continue;
        if (b.hasTarget) {
            glm::vec3 to = b.target.position + b.target.rotation * b.localCom;
            b.velocity = (to - b.position) / dt;
            b.angularVelocity = RotationBetween(b.rotation, b.target.rotation) / dt;
            m_moved[i] = to != b.position || b.target.rotation != b.rotation;
            b.position = to;
            b.rotation = b.target.rotation;
            b.hasTarget = false;
            if (m_moved[i])
                for (uint32_t s : b.shapes) m_shapes[s].dirty = m_shapes[s].moved = true;
        } else {
            b.velocity = glm::vec3(0.0f);
            b.angularVelocity = glm::vec3(0.0f);
        }
    }

    // Shapes that moved or may move: geometry, and bounds grown by what their body can travel.
    auto refresh = [&](uint32_t id) {
        ShapeRec& s = m_shapes[id];
        UpdateShape(id);
        Aabb box = s.world.Bounds();
        s.margin = 0.0f;
        if (s.body != kNoSlot) {
            const Body& b = m_bodies[s.body];
            float reach = glm::length(b.velocity) * dt + glm::length(b.angularVelocity) * b.radius * dt;
            if (b.dynamic()) reach += gravityReach * dt;
            s.margin = reach + contactOffset;
            box.Expand(s.margin);
        }
        m_broad.Update(s.proxy, box);
        s.active = true;
        s.moved = false;
    };
    for (uint32_t id = 0; id < m_shapes.size(); ++id) {
        ShapeRec& s = m_shapes[id];
        if (!s.alive) continue;
        s.active = false;
        const Body* b = s.body != kNoSlot ? &m_bodies[s.body] : nullptr;
        if (s.moved || (b && b->dynamic() && b->awake) || Moving(s.body)) refresh(id);
    }

    m_candidates.clear();
    m_broad.FindPairs(m_candidates);
    m_sortedCandidates.clear();
    for (auto [x, y] : m_candidates) {
        uint32_t a = x, b = y;
        if (m_shapes[a].order > m_shapes[b].order) std::swap(a, b);
        m_sortedCandidates.push_back({PairKey(m_shapes[a].order, m_shapes[b].order), {a, b}});
    }
    std::sort(m_sortedCandidates.begin(), m_sortedCandidates.end(),
              [](const auto& l, const auto& r) { return l.first < r.first; });

    // Islands: dynamic bodies linked by overlapping solids or joints sleep and wake together.
    m_parent.resize(nb);
    for (size_t i = 0; i < nb; ++i) m_parent[i] = int(i);
    for (const auto& [key, ids] : m_sortedCandidates) {
        const ShapeRec& A = m_shapes[ids.first];
        const ShapeRec& B = m_shapes[ids.second];
        if (A.desc.trigger || B.desc.trigger || !ShouldPair(A, B)) continue;
        bool dynA = A.body != kNoSlot && m_bodies[A.body].dynamic();
        bool dynB = B.body != kNoSlot && m_bodies[B.body].dynamic();
        if (dynA && dynB) Union(int(A.body), int(B.body));
        else if (dynA && Moving(B.body)) WakeBody(A.body);
        else if (dynB && Moving(A.body)) WakeBody(B.body);
    }
    for (const JointRec& j : m_joints)
        if (const uint32_t a = BodySlot(j.def.a), b = BodySlot(j.def.b);
            j.alive && a != kNoSlot && b != kNoSlot && m_bodies[a].dynamic() && m_bodies[b].dynamic())
            Union(int(a), int(b));
    {
        std::vector<char>& islandAwake = m_islandFlags;
        islandAwake.assign(nb, 0);
        for (uint32_t i = 0; i < nb; ++i)
            if (m_bodies[i].dynamic() && m_bodies[i].awake) islandAwake[size_t(Find(int(i)))] = 1;
        for (uint32_t i = 0; i < nb; ++i) {
            Body& b = m_bodies[i];
            if (b.dynamic() && !b.awake && islandAwake[size_t(Find(int(i)))]) {
                WakeBody(i);
                for (uint32_t s : b.shapes) refresh(s);
            }
        }
    }

    // Narrow phase: trigger overlaps, contacts, and the pair list that remembers them.
    m_nextPairs.clear();
    m_contacts.clear();
    Manifold manifold;
    for (const auto& [key, ids] : m_sortedCandidates) {
        const ShapeRec& A = m_shapes[ids.first];
        const ShapeRec& B = m_shapes[ids.second];
        if (!ShouldPair(A, B)) continue;
        const Pair* old = FindOldPair(key);
        if (!A.active && !B.active) {
            if (old) m_nextPairs.push_back(*old);
            continue;
        }
        Pair p;
        p.key = key;
        p.a = ids.first;
        p.b = ids.second;
        if (A.desc.trigger || B.desc.trigger) {
            if (!Overlap(A.world, B.world)) continue;
            p.trigger = true;
            p.notified = old && old->trigger && old->notified;
            if (!old || !old->trigger) {
                PairEvent e;
                e.kind = PairEvent::Kind::TriggerEnter;
                e.key = key;
                e.userA = A.desc.user;
                e.userB = B.desc.user;
                m_events.push_back(e);
            }
            m_nextPairs.push_back(p);
            continue;
        }
        manifold.Clear();
        Collide(A.world, B.world, PairMargin(A, B, dt), manifold);
        if (manifold.count == 0) continue;
        p.touching = manifold.MinSeparation() <= contactOffset;
        if (p.touching && !(old && old->touching)) {
            int deepest = 0;
            for (int i = 1; i < manifold.count; ++i)
                if (manifold.points[i].separation < manifold.points[deepest].separation) deepest = i;
            const ContactPoint& c = manifold.points[deepest];
            auto pointVelocity = [&](uint32_t id, const glm::vec3& at) {
                if (id == kNoSlot) return glm::vec3(0.0f);
                const Body& b = m_bodies[id];
                return b.velocity + glm::cross(b.angularVelocity, at - b.position);
            };
            PairEvent e;
            e.kind = PairEvent::Kind::CollisionEnter;
            e.key = key;
            e.userA = A.desc.user;
            e.userB = B.desc.user;
            e.point = c.pointA;
            e.normal = c.normal;
            e.relativeVelocity = pointVelocity(B.body, c.pointA) - pointVelocity(A.body, c.pointA);
            m_events.push_back(e);
        }
        m_nextPairs.push_back(p);
        for (int i = 0; i < manifold.count; ++i) m_contacts.push_back({ids.first, ids.second, manifold.points[i]});
    }

    // Trigger pairs that ended: a merge of the two sorted lists.
    {
        size_t j = 0;
        for (const Pair& p : m_pairs) {
            while (j < m_nextPairs.size() && m_nextPairs[j].key < p.key) ++j;
            bool still = j < m_nextPairs.size() && m_nextPairs[j].key == p.key && m_nextPairs[j].trigger;
            if (p.trigger && p.notified && !still) {
                PairEvent e;
                e.kind = PairEvent::Kind::TriggerExit;
                e.key = p.key;
                e.userA = m_shapes[p.a].desc.user;
                e.userB = m_shapes[p.b].desc.user;
                m_events.push_back(e);
            }
        }
    }
    std::swap(m_pairs, m_nextPairs);

    // Forces and gravity.
    for (Body& b : m_bodies) {
        if (!b.dynamic() || !b.awake) continue;
        glm::mat3 R = glm::mat3_cast(b.rotation);
        glm::mat3 invI = R * b.invInertiaLocal * glm::transpose(R);
        b.velocity += dt * ((b.useGravity ? gravity : glm::vec3(0.0f)) + b.force * b.invMass() + b.acceleration);
        b.angularVelocity += dt * (invI * b.torque + b.angularAcceleration);
        b.velocity *= 1.0f / (1.0f + dt * std::max(0.0f, b.drag));
        b.angularVelocity *= 1.0f / (1.0f + dt * std::max(0.0f, b.angularDrag));
        for (int k = 0; k < 3; ++k) {
            if (b.constraints & (kFreezePositionX << k)) b.velocity[k] = 0.0f;
            if (b.constraints & (kFreezeRotationX << k)) b.angularVelocity[k] = 0.0f;
        }
    }
    for (Body& b : m_bodies) {
        b.force = b.torque = b.acceleration = b.angularAcceleration = glm::vec3(0.0f);
    }

    BuildSolver(dt);
    m_solver.settings = solver;
    m_solver.PrepareJoints(dt);
    m_solver.WarmStart();
    m_solver.SolveVelocities();
    m_solver.ApplyRestitution();
    for (uint32_t i = 0; i < nb; ++i) {
        int si = m_solverIndex[i];
        if (si <= 0 || !m_bodies[i].dynamic()) continue;
        SolverBody& sb = m_solver.bodies[size_t(si)];
        float maxW = std::max(0.0f, m_bodies[i].maxAngularVelocity);
        float w = glm::length(sb.w);
        if (w > maxW) sb.w *= maxW / w;
    }
    m_solver.IntegratePositions(dt);
    m_solver.SolvePositions();
    WriteBack(dt);
    UpdateSleep(dt);
}

void World::BuildSolver(float dt) {
    const size_t nb = m_bodies.size();
    m_solverIndex.assign(nb, -1);
    m_solver.bodies.clear();
    m_solver.contacts.clear();
    m_solver.joints.clear();
    m_solver.bodies.push_back(SolverBody{});
    auto index = [&](uint32_t id) -> int {
        if (id == kNoSlot) return 0;
        if (m_solverIndex[id] >= 0) return m_solverIndex[id];
        const Body& b = m_bodies[id];
        SolverBody sb;
        sb.v = b.velocity;
        sb.w = b.angularVelocity;
        sb.x = b.position;
        sb.q = b.rotation;
        if (b.dynamic()) {
            float im = b.invMass();
            glm::vec3 lin(1.0f), ang(1.0f);
            for (int k = 0; k < 3; ++k) {
                if (b.constraints & (kFreezePositionX << k)) lin[k] = 0.0f;
                if (b.constraints & (kFreezeRotationX << k)) ang[k] = 0.0f;
            }
            sb.invMass = lin * im;
            glm::mat3 R = glm::mat3_cast(b.rotation);
            glm::mat3 invI = R * b.invInertiaLocal * glm::transpose(R);
            glm::mat3 M(0.0f);
            M[0][0] = ang.x, M[1][1] = ang.y, M[2][2] = ang.z;
            sb.invI = M * invI * M;
        }
        m_solverIndex[id] = int(m_solver.bodies.size());
        m_solver.bodies.push_back(sb);
        return m_solverIndex[id];
    };
    for (uint32_t i = 0; i < nb; ++i)
        if (m_bodies[i].dynamic() && m_bodies[i].awake) index(i);

    for (const ContactRec& rec : m_contacts) {
        const ShapeRec& A = m_shapes[rec.a];
        const ShapeRec& B = m_shapes[rec.b];
        bool liveA = A.body != kNoSlot && m_bodies[A.body].dynamic() && m_bodies[A.body].awake;
        bool liveB = B.body != kNoSlot && m_bodies[B.body].dynamic() && m_bodies[B.body].awake;
        if (!liveA && !liveB) continue;
        ContactRow row;
        row.a = index(A.body);
        row.b = index(B.body);
        const SolverBody& sa = m_solver.bodies[size_t(row.a)];
        const SolverBody& sbd = m_solver.bodies[size_t(row.b)];
        const ContactPoint& c = rec.c;
        glm::vec3 pointB = c.pointA + c.normal * c.separation;
        row.n = c.normal;
        OrthonormalBasis(row.n, row.t1, row.t2);
        row.rA = c.pointA - sa.x;
        row.rB = pointB - sbd.x;
        row.localA = glm::conjugate(sa.q) * row.rA;
        row.localB = glm::conjugate(sbd.q) * row.rB;
        auto mass = [&](const glm::vec3& d) {
            glm::vec3 ra = glm::cross(row.rA, d), rb = glm::cross(row.rB, d);
            float k = glm::dot(d, sa.invMass * d) + glm::dot(d, sbd.invMass * d) + glm::dot(ra, sa.invI * ra) +
                      glm::dot(rb, sbd.invI * rb);
            return k > 0.0f ? 1.0f / k : 0.0f;
        };
        row.normalMass = mass(row.n);
        row.tangentMass1 = mass(row.t1);
        row.tangentMass2 = mass(row.t2);
        row.angularMass = sa.invI + sbd.invI;
        if (std::abs(glm::determinant(row.angularMass)) > 1e-12f) row.angularMass = glm::inverse(row.angularMass);
        else row.angularMass = glm::mat3(0.0f);
        row.friction = 0.5f * (A.desc.material.friction + B.desc.material.friction);
        float bounce = 0.5f * (A.desc.material.bounciness + B.desc.material.bounciness);
        glm::vec3 dv = sbd.v + glm::cross(sbd.w, row.rB) - sa.v - glm::cross(sa.w, row.rA);
        float vn = glm::dot(dv, row.n);
        row.target = c.separation > 0.0f ? -c.separation / dt : 0.0f;
        row.approach = vn;
        row.bounce = bounce;
        m_solver.contacts.push_back(row);
    }

    for (JointRec& j : m_joints) {
        const uint32_t a = j.alive ? BodySlot(j.def.a) : kNoSlot;
        if (a == kNoSlot) continue;
        const bool hasB = bool(j.def.b);
        const uint32_t b = BodySlot(j.def.b);
        if (hasB && b == kNoSlot) continue;
        const Body& A = m_bodies[a];
        bool liveA = A.dynamic() && A.awake;
        bool liveB = hasB && m_bodies[b].dynamic() && m_bodies[b].awake;
        if (!liveA && !liveB) continue;
        JointRow row;
        row.a = index(a);
        row.b = index(b);
        row.def = &j.def;
        row.impulses = &j.impulses;
        row.localA = j.def.anchorA - A.localCom;
        row.frameA = j.def.frameA;
        if (hasB) {
            row.localB = j.def.anchorB - m_bodies[b].localCom;
            row.frameB = j.def.frameB;
        } else {
            row.localB = j.def.anchorB;
            row.frameB = j.def.frameB;
        }
        m_solver.joints.push_back(row);
    }
}

void World::WriteBack(float dt) {
    m_restSpeed.assign(m_bodies.size(), 0.0f);
    for (uint32_t i = 0; i < m_bodies.size(); ++i) {
        int si = m_solverIndex[i];
        Body& b = m_bodies[i];
        b.stepped = false;
        if (si <= 0 || !b.dynamic()) continue;
        const SolverBody& sb = m_solver.bodies[size_t(si)];
        auto finite = [](const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
        if (!finite(sb.x) || !finite(sb.v) || !finite(sb.w) || !std::isfinite(sb.q.w) || !finite(glm::vec3(sb.q.x, sb.q.y, sb.q.z))) {
            // Bad input (a non-finite force or size): the body stays where it was, at rest.
            b.velocity = b.angularVelocity = glm::vec3(0.0f);
            ++m_invalidSteps;
            continue;
        }
        // How far it really went: the position pass can cancel what the velocity says.
        float linear = glm::length(sb.x - b.position) / dt;
        float angular = glm::length(RotationBetween(b.rotation, sb.q)) / dt;
        m_restSpeed[i] = std::max(linear / sleepLinearSpeed, angular / sleepAngularSpeed);
        b.velocity = sb.v;
        b.angularVelocity = sb.w;
        b.position = sb.x;
        b.rotation = glm::normalize(sb.q);
        b.stepped = true;
        for (uint32_t s : b.shapes) m_shapes[s].dirty = m_shapes[s].moved = true;
    }
}

void World::UpdateSleep(float dt) {
    const size_t nb = m_bodies.size();
    std::vector<float>& islandRest = m_islandRest;
    islandRest.assign(nb, std::numeric_limits<float>::max());
    for (uint32_t i = 0; i < nb; ++i) {
        Body& b = m_bodies[i];
        if (!b.dynamic() || !b.awake) continue;
        bool still = m_restSpeed[i] < 1.0f;
        b.sleepTime = still ? b.sleepTime + dt : 0.0f;
        float& rest = islandRest[size_t(Find(int(i)))];
        rest = std::min(rest, b.sleepTime);
    }
    for (uint32_t i = 0; i < nb; ++i) {
        Body& b = m_bodies[i];
        if (!b.dynamic() || !b.awake) continue;
        if (islandRest[size_t(Find(int(i)))] >= sleepDelay) Sleep(BodyAt(i));
    }
}

// ---- Queries ------------------------------------------------------------------------------

bool World::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                    bool hitTriggers, RayHit& hit) {
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    glm::vec3 dir = direction / len;
    glm::vec3 inv = 1.0f / dir;
    bool found = false;
    float best = maxDistance;
    uint32_t bestOrder = 0;
    for (uint32_t id = 0; id < m_shapes.size(); ++id) {
        const ShapeRec& s = m_shapes[id];
        if (!s.alive || (s.desc.trigger && !hitTriggers)) continue;
        if (s.desc.layer < 0 || s.desc.layer > 31 || !((layerMask >> s.desc.layer) & 1u)) continue;
        const WorldShape& w = worldShape(id);
        if (w.Bounds().RayEntry(origin, inv, best) < 0.0f) continue;
        float t;
        glm::vec3 n;
        if (!RayShape(w, origin, dir, best, t, n)) continue;
        if (found && (t > best || (t == best && s.order > bestOrder))) continue;
        found = true;
        best = t;
        bestOrder = s.order;
        hit = {ShapeId{id, s.generation}, origin + dir * t, n, t};
    }
    return found;
}

} // namespace Platform::Sim
