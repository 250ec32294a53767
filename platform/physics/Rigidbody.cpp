/*
 * Keeps a body's settings in members and mirrors them into a Sim::Body, reached through m_world
 * and m_id. Accepted setter values are stored first and copied to the body only if there is one,
 * so they can be set while out of the world; Push copies them all at once. Velocity and pose
 * getters read the live body and fall back to the stored velocity or the transform. Forces need a
 * world: the public Add methods go through ApplyForce, which drops them for a kinematic body or
 * one outside the world.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while it is still registered, since the world was given this pointer
    // in OnEnable.
    if (m_world) m_world->Remove(this);
}

void Rigidbody::OnEnable() { Engine::Current().GetModule<PhysicsWorld>().Add(this); }

void Rigidbody::OnDisable() {
    if (m_world) m_world->Remove(this);
}

// Null while out of the world. Callers look the body up by id on each use rather than keep the
// pointer.
Sim::Body* Rigidbody::body() const { return m_world ? m_world->sim().body(m_id) : nullptr; }

// Needs m_world and a valid m_id, as neither is checked here.
void Rigidbody::Push() {
    Sim::World& w = m_world->sim();
    Sim::Body& b = *w.body(m_id);
    w.SetMass(m_id, m_mass);
    w.SetKinematic(m_id, m_isKinematic);
    b.drag = m_drag;
    b.angularDrag = m_angularDrag;
    b.maxAngularVelocity = m_maxAngularVelocity;
    b.useGravity = m_useGravity;
    b.constraints = uint8_t(m_constraints);
    // A kinematic body gets its motion from its targets, so the stored velocities are left out.
    if (!m_isKinematic) {
        b.velocity = m_velocity;
        b.angularVelocity = m_angularVelocity;
    }
}

void Rigidbody::mass(float value) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too. The old
    // mass stays in force.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Warning("Rigidbody on " + gameObject()->name() + ": mass must be above 0, got " + std::to_string(value));
        return;
    }
    m_mass = value;
    if (m_world) m_world->sim().SetMass(m_id, value);
}

void Rigidbody::drag(float value) {
    // Negative values and NaN both become 0, because neither compares above 0.
    m_drag = value > 0.0f ? value : 0.0f;
    if (auto* b = body()) b->drag = m_drag;
}

void Rigidbody::angularDrag(float value) {
    m_angularDrag = value > 0.0f ? value : 0.0f;
    if (auto* b = body()) b->angularDrag = m_angularDrag;
}

void Rigidbody::maxAngularVelocity(float value) {
    m_maxAngularVelocity = value > 0.0f ? value : 0.0f;
    if (auto* b = body()) b->maxAngularVelocity = m_maxAngularVelocity;
}

void Rigidbody::useGravity(bool value) {
    m_useGravity = value;
    if (auto* b = body()) {
        b->useGravity = value;
        // A sleeping body has to wake to respond to the change.
        m_world->sim().WakeUp(m_id);
    }
}

void Rigidbody::isKinematic(bool value) {
    if (value == m_isKinematic) return;
    m_isKinematic = value;
    if (m_world) {
        // Start from where the transform is now, even if it moved since the last step.
        Transform* t = transform();
        // The pose is copied only if the transform's version differs from the one last recorded;
        // otherwise the simulation's pose stands. This comes before SetKinematic so that the
        // switch starts from the right place.
        if (t->version() != m_version) m_world->sim().SetBodyPose(m_id, {t->position(), t->rotation()});
        m_version = t->version();
        m_world->sim().SetKinematic(m_id, value);
    }
}

void Rigidbody::constraints(RigidbodyConstraints value) {
    m_constraints = value;
    if (auto* b = body()) b->constraints = uint8_t(value);
}

glm::vec3 Rigidbody::velocity() const {
    const Sim::Body* b = body();
    return b ? b->velocity : m_velocity;
}

void Rigidbody::velocity(const glm::vec3& value) {
    // A NaN or infinite component would spread through the simulation, so the whole vector is
    // dropped and the old velocity kept.
    if (!Finite(value)) return;
    m_velocity = value;
    // On a kinematic body the value is only stored; the getter goes on returning the simulated
    // velocity while the body is in the world.
    if (auto* b = body(); b && !m_isKinematic) {
        b->velocity = value;
        m_world->sim().WakeUp(m_id);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    const Sim::Body* b = body();
    return b ? b->angularVelocity : m_angularVelocity;
}

void Rigidbody::angularVelocity(const glm::vec3& value) {
    if (!Finite(value)) return;
    m_angularVelocity = value;
    if (auto* b = body(); b && !m_isKinematic) {
        b->angularVelocity = value;
        m_world->sim().WakeUp(m_id);
    }
}

glm::vec3 Rigidbody::position() const {
    const Sim::Body* b = body();
    // Body::position is the centre of mass, so the object's position has to come from origin().
    return b ? b->origin().position : transform()->position();
}

glm::quat Rigidbody::rotation() const {
    const Sim::Body* b = body();
    return b ? b->rotation : transform()->rotation();
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (!m_world) return glm::vec3(0.0f);
    // The centre of mass derives from the attached shapes, so it is brought up to date before it
    // is read.
    m_world->sim().UpdateMassNow(m_id);
    return body()->localCom;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (!m_world) return transform()->position();
    m_world->sim().UpdateMassNow(m_id);
    return body()->position;
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!m_world) return m_velocity;
    const Sim::Body& b = *body();
    // Linear velocity plus the turning part, angular velocity crossed with the arm from the centre
    // of mass. Turning at (0, 2, 0) with an arm of (3, 0, 0) adds (0, 0, -6).
    return b.velocity + glm::cross(b.angularVelocity, worldPoint - worldCenterOfMass());
}

// Shared path of the force methods. Force and Acceleration add to sums held until the next step,
// while Impulse and VelocityChange act on the velocities at once. Each accepted call wakes the
// body, even with zero vectors.
void Rigidbody::ApplyForce(const glm::vec3& linear, const glm::vec3& angular, ForceMode mode) {
    if (!m_world || m_isKinematic) return;
    if (!Finite(linear) || !Finite(angular)) {
        Log::Warning("Rigidbody on " + gameObject()->name() + ": ignored a force that is not a finite vector");
        return;
    }
    Sim::World& w = m_world->sim();
    Sim::Body& b = *w.body(m_id);
    switch (mode) {
    case ForceMode::Force:
        b.force += linear;
        b.torque += angular;
        break;
    case ForceMode::Acceleration:
        b.acceleration += linear;
        b.angularAcceleration += angular;
        break;
    case ForceMode::Impulse:
        w.AddImpulse(m_id, linear, angular);
        break;
    case ForceMode::VelocityChange:
        // Multiplying by the mass turns the wanted velocity change into an impulse. The angular
        // part is added directly below, since it must not depend on the inertia.
        w.AddImpulse(m_id, linear * m_mass, glm::vec3(0.0f));
        // Shifting kFreezeRotationX by 0, 1 and 2 gives the bits 8, 16 and 32 for x, y and z, so
        // frozen axes gain no spin.
        for (int k = 0; k < 3; ++k)
            if (!(b.constraints & (Sim::kFreezeRotationX << k))) b.angularVelocity[k] += angular[k];
        break;
    }
    w.WakeUp(m_id);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) { ApplyForce(force, glm::vec3(0.0f), mode); }

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) { ApplyForce(glm::vec3(0.0f), torque, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!m_world) return;
    // The turning part as the matching force or impulse would give it.
    glm::vec3 push = force;
    ForceMode turnMode = mode;
    // The torque needs a real force or impulse, so the mass is multiplied in for the two modes
    // that ignore it. With mass 2, an acceleration of (0, 0, 3) at an arm of (1, 0, 0) gives a
    // push of (0, 0, 6) and a torque of (0, -6, 0). The linear part still uses the unscaled vector
    // and its own mode.
    if (mode == ForceMode::Acceleration) push *= m_mass, turnMode = ForceMode::Force;
    if (mode == ForceMode::VelocityChange) push *= m_mass, turnMode = ForceMode::Impulse;
    ApplyForce(force, glm::vec3(0.0f), mode);
    ApplyForce(glm::vec3(0.0f), glm::cross(worldPoint - worldCenterOfMass(), push), turnMode);
}

void Rigidbody::MovePosition(const glm::vec3& value) {
    Sim::Body* b = body();
    if (!b || !Finite(value)) return;
    // Starting from a pending target lets MovePosition and MoveRotation combine within one step;
    // starting from the current origin would discard the other call's half.
    Sim::Pose target = b->hasTarget ? b->target : b->origin();
    target.position = value;
    if (m_isKinematic)
        m_world->sim().MoveKinematic(m_id, target);
    else
        m_world->sim().SetBodyPose(m_id, target);
    m_moveRequested = true;
}

void Rigidbody::MoveRotation(const glm::quat& value) {
    Sim::Body* b = body();
    if (!b) return;
    Sim::Pose target = b->hasTarget ? b->target : b->origin();
    // Normalized because the quaternion is used as a pure rotation and may arrive with another
    // length.
    target.rotation = glm::normalize(value);
    if (m_isKinematic)
        m_world->sim().MoveKinematic(m_id, target);
    else
        m_world->sim().SetBodyPose(m_id, target);
    m_moveRequested = true;
}

bool Rigidbody::IsSleeping() const {
    const Sim::Body* b = body();
    // False for a kinematic body, whatever its awake flag says, and for one outside the world.
    return b && !b->kinematic && !b->awake;
}

void Rigidbody::Sleep() {
    if (m_world) m_world->sim().Sleep(m_id);
}

void Rigidbody::WakeUp() {
    if (m_world) m_world->sim().WakeUp(m_id);
}

} // namespace Platform
