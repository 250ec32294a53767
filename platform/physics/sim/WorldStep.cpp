// The step of the world: its phases in order, and the pair and island helpers they share.
#include "platform/physics/sim/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/sim/Contact.h"
#include "platform/physics/sim/Geometry.h"
#include "platform/physics/sim/Narrowphase.h"

namespace Platform::Sim {

namespace {

// The first order fills the high 32 bits, so sorting by key sorts by the first shape and then the
// second. Orders 2 and 5 give 0x0000000200000005. Callers pass the lower order first, which gives
// a pair the same key in every step.
uint64_t PairKey(uint32_t lo, uint32_t hi) { return (uint64_t(lo) << 32) | hi; }

// Rotation vector (axis times angle) that turns `from` into `to`.
glm::vec3 RotationBetween(const glm::quat& from, const glm::quat& to) {
    // The difference is taken in world axes, since d times `from` gives `to`. A quaternion and its
    // negation are the same rotation, so the flip below picks the one with w at or above zero: the
    // short way round, half a turn at most.
    glm::quat d = to * glm::conjugate(from);
    if (d.w < 0.0f) d = -d;
    glm::vec3 v(d.x, d.y, d.z);
    float s = glm::length(v);
    // With almost no turn the axis cannot be normalised without dividing by about zero, so it
    // counts as no rotation.
    if (s < 1e-9f) return glm::vec3(0.0f);
    // For a unit quaternion s is the sine of half the angle and w its cosine. A quarter turn has
    // both at about 0.707, atan2 gives pi/4, and doubling it gives pi/2.
    return v / s * (2.0f * std::atan2(s, d.w));
}

} // namespace

// The order matters: kinematic poses come before bounds, bounds before pairs, and islands before
// the narrow phase, so that bodies woken by their neighbours get contacts in this same step.
// Events are cleared even when dt is refused, so events() is empty after such a call.
void World::Step(float dt) {
    m_events.clear();
    // Written as a negation so that NaN is refused along with zero and negative values; later
    // phases divide by dt.
    if (!(dt > 0.0f)) return;
    MoveKinematicBodies(dt);
    RefreshMovingShapes(dt);
    FindCandidatePairs();
    LinkIslands(dt);
    NarrowPhase(dt);
    RaiseTriggerExits();
    // Exits compare the two lists, so the swap must wait until after them. From here m_pairs is
    // the memory the next step looks up.
    std::swap(m_pairs, m_nextPairs);
    ApplyForces(dt);
    Solve(dt);
    WriteBack(dt);
    UpdateSleep(dt);
}

// ---- Phases -------------------------------------------------------------------------------

// Kinematic bodies jump to their targets now; their velocity carries the motion into contacts.
void World::MoveKinematicBodies(float dt) {
    const size_t nb = m_bodies.size();
    m_moved.assign(nb, false);
    for (uint32_t i = 0; i < nb; ++i) {
        Body& b = m_bodies[i];
        if (!b.alive) continue;
        // Comes before the kinematic test so that dynamic bodies also enter the step with current
        // mass data.
        if (m_massDirty[i]) UpdateMass(i);
        if (!b.kinematic) continue;
        if (b.hasTarget) {
            // Body positions are centres of mass while targets are origins, so the local centre is
            // turned and added. An unrotated target at (1,0,0) with a local centre of (0,2,0)
            // gives (1,2,0).
            glm::vec3 to = b.target.position + b.target.rotation * b.localCom;
            // The velocity covers the whole gap in one step: 0.1 m with dt 0.02 is 5 m/s. It has
            // to be worked out before the pose is overwritten below.
            b.velocity = (to - b.position) / dt;
            b.angularVelocity = RotationBetween(b.rotation, b.target.rotation) / dt;
            // A target equal to the present pose does not count as motion, so repeating it every
            // step does not wake the dynamic bodies touching it.
            m_moved[i] = to != b.position || b.target.rotation != b.rotation;
            b.position = to;
            b.rotation = b.target.rotation;
            b.hasTarget = false;
            if (m_moved[i])
                for (uint32_t s : b.shapes) MarkMoved(s);
        } else {
            // Without a new target, the speed of the last move would otherwise stay and push
            // contacts although the body stands still.
            b.velocity = glm::vec3(0.0f);
            b.angularVelocity = glm::vec3(0.0f);
        }
    }
}

// A shape that moved or may move: its geometry, and bounds grown by what its body can travel.
void World::RefreshShape(uint32_t slot, float dt) {
    ShapeRec& s = m_shapes[slot];
    UpdateShape(slot);
    Aabb box = s.world.Bounds();
    s.margin = 0.0f;
    if (s.body != kNoSlot) {
        const Body& b = m_bodies[s.body];
        // Angular speed times radius bounds how fast spin can carry a point of the body. Gravity
        // adds g times dt in speed, hence dt squared in distance. At 10 m/s without spin, with dt
        // 0.02, the reach is 0.2 plus about 0.004, and contactOffset makes the margin about 0.214.
        float reach = glm::length(b.velocity) * dt + glm::length(b.angularVelocity) * b.radius * dt;
        if (b.dynamic()) reach += glm::length(gravity) * dt * dt;
        s.margin = reach + contactOffset;
        box.Expand(s.margin);
    }
    m_broad.Update(s.proxy, box);
    // LinkIslands can refresh a shape again within the step, so the flag keeps it from being
    // listed twice.
    if (!s.active) m_activeShapes.push_back(slot);
    s.active = true;
    s.moved = false;
}

// Only the shapes listed as moved and those of awake dynamic bodies can need it: the others
// are passed over without a look, in the order of their slots as a walk over all would go.
void World::RefreshMovingShapes(float dt) {
    // Last step's flags are undone through the list, which avoids a walk over all shapes.
    for (uint32_t id : m_activeShapes) m_shapes[id].active = false;
    m_activeShapes.clear();
    m_refreshShapes.clear();
    for (uint32_t id : m_movedShapes) {
        m_shapes[id].listed = false;
        m_refreshShapes.push_back(id);
    }
    m_movedShapes.clear();
    for (uint32_t i = 0; i < m_bodies.size(); ++i)
        if (const Body& b = m_bodies[i]; b.alive && b.dynamic() && b.awake)
            m_refreshShapes.insert(m_refreshShapes.end(), b.shapes.begin(), b.shapes.end());
    // A shape can come both from the moved list and from its awake body. Sorting and removing
    // duplicates refreshes it once, in slot order whatever the order of marking.
    std::sort(m_refreshShapes.begin(), m_refreshShapes.end());
    m_refreshShapes.erase(std::unique(m_refreshShapes.begin(), m_refreshShapes.end()), m_refreshShapes.end());
    for (uint32_t id : m_refreshShapes) {
        const ShapeRec& s = m_shapes[id];
        // A shape may have been destroyed after it was marked as moved.
        if (!s.alive) continue;
        const Body* b = s.body != kNoSlot ? &m_bodies[s.body] : nullptr;
        if (s.moved || (b && b->dynamic() && b->awake) || Moving(s.body)) RefreshShape(id, dt);
    }
}

// Overlapping bounds, in the order of the pairs' keys so the step never depends on the broad phase's.
void World::FindCandidatePairs() {
    m_candidates.clear();
    m_broad.FindPairs(m_candidates);
    m_sortedCandidates.clear();
    for (auto [x, y] : m_candidates) {
        uint32_t a = x, b = y;
        // The broad phase may report a pair either way round; putting the lower order first
        // settles both the key and which shape is A.
        if (m_shapes[a].order > m_shapes[b].order) std::swap(a, b);
        m_sortedCandidates.push_back({PairKey(m_shapes[a].order, m_shapes[b].order), {a, b}});
    }
    // Later code leans on this order: pairs are appended to m_nextPairs as they are visited here,
    // FindOldPair searches that list by halves, and RaiseTriggerExits merges two of them.
    std::sort(m_sortedCandidates.begin(), m_sortedCandidates.end(),
              [](const auto& l, const auto& r) { return l.first < r.first; });
}

// Islands: dynamic bodies linked by overlapping solids or joints sleep and wake together.
void World::LinkIslands(float dt) {
    const size_t nb = m_bodies.size();
    m_parent.resize(nb);
    // Each body starts as its own island. The sets are rebuilt every step and are used again by
    // UpdateSleep at its end.
    for (size_t i = 0; i < nb; ++i) m_parent[i] = int(i);
    for (const auto& [key, ids] : m_sortedCandidates) {
        const ShapeRec& A = m_shapes[ids.first];
        const ShapeRec& B = m_shapes[ids.second];
        if (A.desc.trigger || B.desc.trigger || !ShouldPair(A, B)) continue;
        bool dynA = A.body != kNoSlot && m_bodies[A.body].dynamic();
        bool dynB = B.body != kNoSlot && m_bodies[B.body].dynamic();
        // Only two dynamic bodies are united. If fixed or kinematic ones were too, everything
        // resting on one floor would become a single island. A kinematic body that moved wakes
        // what it overlaps instead.
        if (dynA && dynB) Union(int(A.body), int(B.body));
        else if (dynA && Moving(B.body)) WakeBody(A.body);
        else if (dynB && Moving(A.body)) WakeBody(B.body);
    }
    for (const JointRec& j : m_joints)
        if (const uint32_t a = BodySlot(j.def.a), b = BodySlot(j.def.b);
            j.alive && a != kNoSlot && b != kNoSlot && m_bodies[a].dynamic() && m_bodies[b].dynamic())
            Union(int(a), int(b));
    std::vector<char>& islandAwake = m_islandFlags;
    // The flag is kept at the island's root, so one awake member is enough to mark the whole
    // island for the loop below.
    islandAwake.assign(nb, 0);
    for (uint32_t i = 0; i < nb; ++i)
        if (m_bodies[i].dynamic() && m_bodies[i].awake) islandAwake[size_t(Find(int(i)))] = 1;
    for (uint32_t i = 0; i < nb; ++i) {
        Body& b = m_bodies[i];
        if (b.dynamic() && !b.awake && islandAwake[size_t(Find(int(i)))]) {
            WakeBody(i);
            // RefreshMovingShapes passed over these shapes while the body slept. Refreshing them
            // now makes them active, so the narrow phase computes their contacts instead of
            // carrying old pairs over.
            for (uint32_t s : b.shapes) RefreshShape(s, dt);
        }
    }
}

// Narrow phase: trigger overlaps, contacts, and the pair list that remembers them.
void World::NarrowPhase(float dt) {
    m_nextPairs.clear();
    m_contacts.clear();
    for (const auto& [key, ids] : m_sortedCandidates) {
        const ShapeRec& A = m_shapes[ids.first];
        const ShapeRec& B = m_shapes[ids.second];
        if (!ShouldPair(A, B)) continue;
        const Pair* old = FindOldPair(key);
        // Neither shape moved or may move, so the earlier result still holds. Copying the record
        // keeps its touching and notified flags; dropping it would raise a false exit now or a
        // second entry later.
        if (!A.active && !B.active) {
            if (old) m_nextPairs.push_back(*old);
            continue;
        }
        Pair p;
        p.key = key;
        p.a = ids.first;
        p.b = ids.second;
        if (A.desc.trigger || B.desc.trigger)
            OverlapTrigger(p, old);
        else
            CollideSolids(p, old, dt);
    }
}

void World::OverlapTrigger(Pair p, const Pair* old) {
    const ShapeRec& A = m_shapes[p.a];
    const ShapeRec& B = m_shapes[p.b];
    // Returning without adding the pair is what ends it: RaiseTriggerExits looks for pairs missing
    // from the new list.
    if (!Overlap(A.world, B.world)) return;
    p.trigger = true;
    // Delivery is remembered from step to step, and a new pair starts undelivered. An old record
    // of the same shapes as solids does not count, so turning one into a trigger raises an entry.
    p.notified = old && old->trigger && old->notified;
    if (!old || !old->trigger) {
        PairEvent e;
        e.kind = PairEvent::Kind::TriggerEnter;
        e.key = p.key;
        e.userA = A.desc.user;
        e.userB = B.desc.user;
        m_events.push_back(e);
    }
    m_nextPairs.push_back(p);
}

void World::CollideSolids(Pair p, const Pair* old, float dt) {
    const ShapeRec& A = m_shapes[p.a];
    const ShapeRec& B = m_shapes[p.b];
    Manifold& manifold = m_manifold;
    manifold.Clear();
    Collide(A.world, B.world, PairMargin(A, B, dt), manifold);
    if (manifold.count == 0) return;
    // Points can lie farther apart than contactOffset, because the margin includes this step's
    // motion. With an offset of 0.01, a gap of 0.05 keeps the pair and its contacts but raises no
    // event; a gap of 0.008 in the next step does.
    p.touching = manifold.MinSeparation() <= contactOffset;
    if (p.touching && !(old && old->touching)) m_events.push_back(CollisionEntry(p, manifold));
    m_nextPairs.push_back(p);
    for (int i = 0; i < manifold.count; ++i) m_contacts.push_back({p.a, p.b, manifold.points[i]});
}

// The first touch of two solids: at the deepest point, with the velocity of B relative to A there.
PairEvent World::CollisionEntry(const Pair& p, const Manifold& manifold) const {
    // The lowest separation is the deepest point, and a tie keeps the earlier one.
    int deepest = 0;
    for (int i = 1; i < manifold.count; ++i)
        if (manifold.points[i].separation < manifold.points[deepest].separation) deepest = i;
    const ContactPoint& c = manifold.points[deepest];
    auto pointVelocity = [&](uint32_t id, const glm::vec3& at) {
        if (id == kNoSlot) return glm::vec3(0.0f);
        const Body& b = m_bodies[id];
        return b.velocity + glm::cross(b.angularVelocity, at - b.position);
    };
    const ShapeRec& A = m_shapes[p.a];
    const ShapeRec& B = m_shapes[p.b];
    PairEvent e;
    e.kind = PairEvent::Kind::CollisionEnter;
    e.key = p.key;
    e.userA = A.desc.user;
    e.userB = B.desc.user;
    e.point = c.pointA;
    e.normal = c.normal;
    // Forces and the solver have not run yet, so this is the speed of the impact before the
    // contact changes it.
    e.relativeVelocity = pointVelocity(B.body, c.pointA) - pointVelocity(A.body, c.pointA);
    return e;
}

// Trigger pairs that ended: a merge of the two sorted lists.
void World::RaiseTriggerExits() {
    // Both lists rise by key, so j only moves forward and one pass over each is enough.
    size_t j = 0;
    for (const Pair& p : m_pairs) {
        while (j < m_nextPairs.size() && m_nextPairs[j].key < p.key) ++j;
        // A pair that is still listed but now collides as solids has also ended as a trigger.
        bool still = j < m_nextPairs.size() && m_nextPairs[j].key == p.key && m_nextPairs[j].trigger;
        // An entry that was not claimed gets no exit, so a receiver is not told of the end of
        // something it never saw begin.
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

// Forces and gravity, then the accumulators cleared for the next step.
void World::ApplyForces(float dt) {
    for (Body& b : m_bodies) {
        if (!b.dynamic() || !b.awake) continue;
        glm::mat3 R = glm::mat3_cast(b.rotation);
        // The local inverse inertia is turned into world axes, where torque and angular velocity
        // are held.
        glm::mat3 invI = R * b.invInertiaLocal * glm::transpose(R);
        // Velocities change before positions, and Solve then moves bodies with the new ones. Force
        // is divided by mass, while gravity and `acceleration` are not.
        b.velocity += dt * ((b.useGravity ? gravity : glm::vec3(0.0f)) + b.force * b.invMass() + b.acceleration);
        b.angularVelocity += dt * (invI * b.torque + b.angularAcceleration);
        // Dividing keeps the factor between 0 and 1 for any drag, so damping cannot reverse the
        // motion. Drag 2 with dt 0.02 gives 1/1.04, about 0.96.
        b.velocity *= 1.0f / (1.0f + dt * std::max(0.0f, b.drag));
        b.angularVelocity *= 1.0f / (1.0f + dt * std::max(0.0f, b.angularDrag));
        for (int k = 0; k < 3; ++k) {
            if (b.constraints & (kFreezePositionX << k)) b.velocity[k] = 0.0f;
            if (b.constraints & (kFreezeRotationX << k)) b.angularVelocity[k] = 0.0f;
        }
    }
    for (Body& b : m_bodies) {
        // This covers sleeping and kinematic bodies too, so forces given to them do not pile up
        // and burst out later.
        b.force = b.torque = b.acceleration = b.angularAcceleration = glm::vec3(0.0f);
    }
}

// Contacts and joints: velocities, bounce, the spin limit, then positions.
void World::Solve(float dt) {
    BuildSolver(dt);
    m_solver.settings = solver;
    m_solver.PrepareJoints(dt);
    m_solver.WarmStart();
    m_solver.SolveVelocities();
    m_solver.ApplyRestitution();
    for (uint32_t i = 0; i < m_bodies.size(); ++i) {
        int si = m_solverIndex[i];
        // Index 0 is the world and -1 a body that is not in this step's solve.
        if (si <= 0 || !m_bodies[i].dynamic()) continue;
        SolverBody& sb = m_solver.bodies[size_t(si)];
        float maxW = std::max(0.0f, m_bodies[i].maxAngularVelocity);
        float w = glm::length(sb.w);
        // Scaling keeps the axis: 14 rad/s under a limit of 7 is halved. It runs before
        // IntegratePositions so that the turn made this step obeys the limit. A limit of zero or
        // less stops the spin, and w is above zero here, so the division holds.
        if (w > maxW) sb.w *= maxW / w;
    }
    m_solver.IntegratePositions(dt);
    m_solver.SolvePositions();
}

// The solver's rows for this step: awake bodies first, then contacts and joints with what they touch.
void World::BuildSolver(float dt) {
    const size_t nb = m_bodies.size();
    m_solverIndex.assign(nb, -1);
    m_solver.bodies.clear();
    m_solver.contacts.clear();
    m_solver.joints.clear();
    m_solver.bodies.push_back(SolverBody{}); // index 0: the world
    // Awake bodies are added even without contacts or joints, since the solver moves only the
    // bodies it holds; a body in free fall would otherwise hang still.
    for (uint32_t i = 0; i < nb; ++i)
        if (m_bodies[i].dynamic() && m_bodies[i].awake) SolverIndex(i);
    for (const ContactRec& rec : m_contacts) AddContactRow(rec, dt);
    for (JointRec& j : m_joints) AddJointRow(j);
}

// The body's index among the solver's bodies, added on first use; 0 for none.
int World::SolverIndex(uint32_t body) {
    if (body == kNoSlot) return 0;
    if (m_solverIndex[body] >= 0) return m_solverIndex[body];
    const Body& b = m_bodies[body];
    SolverBody sb;
    // Kinematic bodies bring their velocity too, which is how contacts feel their motion.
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
        // A frozen axis gets no inverse mass, so impulses cannot move the body along it while the
        // other axes stay free.
        sb.invMass = lin * im;
        glm::mat3 R = glm::mat3_cast(b.rotation);
        glm::mat3 invI = R * b.invInertiaLocal * glm::transpose(R);
        glm::mat3 M(0.0f);
        M[0][0] = ang.x, M[1][1] = ang.y, M[2][2] = ang.z;
        // Multiplying on both sides clears the row and the column of a frozen axis: torque about
        // it does nothing, and torque about the others causes no spin around it.
        sb.invI = M * invI * M;
    }
    m_solverIndex[body] = int(m_solver.bodies.size());
    m_solver.bodies.push_back(sb);
    return m_solverIndex[body];
}

void World::AddContactRow(const ContactRec& rec, float dt) {
    const ShapeRec& A = m_shapes[rec.a];
    const ShapeRec& B = m_shapes[rec.b];
    bool liveA = A.body != kNoSlot && m_bodies[A.body].dynamic() && m_bodies[A.body].awake;
    bool liveB = B.body != kNoSlot && m_bodies[B.body].dynamic() && m_bodies[B.body].awake;
    if (!liveA && !liveB) return;
    ContactRow row;
    row.a = SolverIndex(A.body);
    row.b = SolverIndex(B.body);
    // Both indices are fetched before these references are taken, because SolverIndex can grow the
    // list and leave earlier references dangling.
    const SolverBody& sa = m_solver.bodies[size_t(row.a)];
    const SolverBody& sbd = m_solver.bodies[size_t(row.b)];
    const ContactPoint& c = rec.c;
    // Separation is measured along the normal from A to B. A gap of 0.02 puts B's point 0.02
    // beyond A's, and a negative value puts it back inside A.
    glm::vec3 pointB = c.pointA + c.normal * c.separation;
    row.n = c.normal;
    OrthonormalBasis(row.n, row.t1, row.t2);
    row.rA = c.pointA - sa.x;
    row.rB = pointB - sbd.x;
    row.localA = glm::conjugate(sa.q) * row.rA;
    row.localB = glm::conjugate(sbd.q) * row.rB;
    auto mass = [&](const glm::vec3& d) {
        glm::vec3 ra = glm::cross(row.rA, d), rb = glm::cross(row.rB, d);
        // k is the speed gained along d per unit of impulse, and its inverse turns a wanted speed
        // change into an impulse. Two 1 kg bodies hit in line with their centres have k = 2 and a
        // mass of 0.5. When nothing can move along d, the result is 0 and no impulse follows.
        float k = glm::dot(d, sa.invMass * d) + glm::dot(d, sbd.invMass * d) + glm::dot(ra, sa.invI * ra) +
                  glm::dot(rb, sbd.invI * rb);
        return k > 0.0f ? 1.0f / k : 0.0f;
    };
    row.normalMass = mass(row.n);
    row.tangentMass1 = mass(row.t1);
    row.tangentMass2 = mass(row.t2);
    row.angularMass = sa.invI + sbd.invI;
    // The sum cannot be inverted when, for example, both bodies are frozen about the same axis; a
    // zero matrix then stands for no angular response.
    if (std::abs(glm::determinant(row.angularMass)) > 1e-12f) row.angularMass = glm::inverse(row.angularMass);
    else row.angularMass = glm::mat3(0.0f);
    row.friction = 0.5f * (A.desc.material.friction + B.desc.material.friction);
    float bounce = 0.5f * (A.desc.material.bounciness + B.desc.material.bounciness);
    glm::vec3 dv = sbd.v + glm::cross(sbd.w, row.rB) - sa.v - glm::cross(sa.w, row.rA);
    float vn = glm::dot(dv, row.n);
    // Negative means closing, as the velocity is that of B relative to A. A gap of 0.01 with dt
    // 0.02 allows -0.5 m/s, just enough to meet by the end of the step; touching or overlapping
    // surfaces may not close at all.
    row.target = c.separation > 0.0f ? -c.separation / dt : 0.0f;
    // The closing speed is saved before the solve, which removes it, so that bounce can still be
    // worked out from it.
    row.approach = vn;
    row.bounce = bounce;
    m_solver.contacts.push_back(row);
}

// A joint takes part while one of its bodies is awake; one whose body is gone waits.
void World::AddJointRow(JointRec& j) {
    const uint32_t a = j.alive ? BodySlot(j.def.a) : kNoSlot;
    if (a == kNoSlot) return;
    const bool hasB = bool(j.def.b);
    const uint32_t b = BodySlot(j.def.b);
    // No B means a joint to the world, which goes on with solver index 0. A B that was named but
    // is destroyed leaves the joint out.
    if (hasB && b == kNoSlot) return;
    const Body& A = m_bodies[a];
    bool liveA = A.dynamic() && A.awake;
    bool liveB = hasB && m_bodies[b].dynamic() && m_bodies[b].awake;
    if (!liveA && !liveB) return;
    JointRow row;
    row.a = SolverIndex(a);
    row.b = SolverIndex(b);
    row.def = &j.def;
    // Rows are rebuilt each step but the impulses stay in the joint's record, so they carry over.
    // Both pointers reach into m_joints, which must not grow while the rows are in use.
    row.impulses = &j.impulses;
    // Anchors are given from the body's origin, the solver works from the centre of mass. An
    // anchor at (0,1,0) with the centre at (0,0.25,0) becomes (0,0.75,0). An anchor on the world
    // is used as it is.
    row.localA = j.def.anchorA - A.localCom;
    row.frameA = j.def.frameA;
    row.localB = hasB ? j.def.anchorB - m_bodies[b].localCom : j.def.anchorB;
    row.frameB = j.def.frameB;
    m_solver.joints.push_back(row);
}

void World::WriteBack(float dt) {
    m_restSpeed.assign(m_bodies.size(), 0.0f);
    for (uint32_t i = 0; i < m_bodies.size(); ++i) {
        int si = m_solverIndex[i];
        Body& b = m_bodies[i];
        b.stepped = false;
        // Kinematic bodies already have their pose from MoveKinematicBodies and keep it.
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
        // Each speed is measured against its own limit, and the larger ratio counts. With the
        // default limits, 0.05 m/s gives 0.5 and 0.3 rad/s gives 2, so the body counts as moving;
        // below 1 both are under their limits.
        m_restSpeed[i] = std::max(linear / sleepLinearSpeed, angular / sleepAngularSpeed);
        b.velocity = sb.v;
        b.angularVelocity = sb.w;
        b.position = sb.x;
        b.rotation = glm::normalize(sb.q);
        b.stepped = true;
        // The shapes' geometry is now stale, and listing them gets it rebuilt in the next step.
        for (uint32_t s : b.shapes) MarkMoved(s);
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
        // An island has rested only as long as its most recently moving member. With rest times of
        // 0.7 and 0.2 and a delay of 0.5, both stay awake.
        rest = std::min(rest, b.sleepTime);
    }
    // A second pass, because an island's minimum is known only once all its members have been
    // seen.
    for (uint32_t i = 0; i < nb; ++i) {
        Body& b = m_bodies[i];
        if (!b.dynamic() || !b.awake) continue;
        if (islandRest[size_t(Find(int(i)))] >= sleepDelay) Sleep(BodyAt(i));
    }
}

// ---- Pairs and islands --------------------------------------------------------------------

bool World::JointConnected(uint32_t a, uint32_t b) const {
    // The ids carry the current generations, so a joint to a destroyed body does not match a new
    // body in the same slot.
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
    // Triggers are accepted before the tests below, so they also report kinematic bodies and
    // bodies joined together.
    if (a.desc.trigger || b.desc.trigger) return true;
    bool dynA = a.body != kNoSlot && m_bodies[a.body].dynamic();
    bool dynB = b.body != kNoSlot && m_bodies[b.body].dynamic();
    if (!dynA && !dynB) return false;
    // The scan over all joints comes last, so cheaper tests have already turned away most pairs it
    // need not look at.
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
    // The difference of the velocities counts, not their sizes: two bodies flying side by side at
    // 10 m/s without spin need only contactOffset. Spin is added for both, as it can bring
    // surfaces together in any direction.
    return (glm::length(va - vb) + turn) * dt + contactOffset;
}

// Callers may pass the slot of a fixed shape's missing body; the range test answers false for a
// slot beyond the list.
bool World::Moving(uint32_t body) const { return body < m_moved.size() && m_moved[body]; }

const World::Pair* World::FindOldPair(uint64_t key) const {
    // Until the swap in Step, m_pairs holds the previous step's pairs. The narrow phase appends
    // only to m_nextPairs, so the returned pointer stays valid while it is used.
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return (it != m_pairs.end() && it->key == key) ? &*it : nullptr;
}

int World::Find(int i) {
    while (m_parent[size_t(i)] != i) {
        // Each node visited is hung on its grandparent, which shortens later searches. In the
        // chain 3, 2, 1, 0, a search from 3 links 3 to 1 and returns 0.
        m_parent[size_t(i)] = m_parent[size_t(m_parent[size_t(i)])];
        i = m_parent[size_t(i)];
    }
    return i;
}

void World::Union(int a, int b) {
    // Roots are joined rather than the bodies themselves; relinking a body from the middle of a
    // set would cut it off from its other members.
    a = Find(a), b = Find(b);
    if (a == b) return;
    if (a < b) std::swap(a, b);
    m_parent[size_t(a)] = b; // the smaller index is the root: independent of visiting order
}

} // namespace Platform::Sim
