/*
 * Hands the rider's limbs back and forth between the animator and the physics. The limbs' local
 * poses are recorded at Awake and again when SetLimbs swaps the limbs, and RestorePose returns
 * them there after physics has moved them. Poses and bodies are paired by index, so the two lists
 * have to change together.
 */
#include "gameplay/rider/Ragdoll.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Brindo {

void Ragdoll::Awake() {
    KeepRestPose();
    if (!m_enabledByDefault) SetRagdollState(false);
}

void Ragdoll::SetLimbs(std::vector<Platform::Rigidbody*> bodies, std::vector<Platform::Collider*> colliders) {
    m_ragdollRbs.assign(bodies.begin(), bodies.end());
    m_ragdollCols.assign(colliders.begin(), colliders.end());
    KeepRestPose();
}

void Ragdoll::KeepRestPose() {
    m_restPose.clear();
    for (const auto& body : m_ragdollRbs) {
        const Platform::Rigidbody* b = body.get();
        const Platform::Transform* t = b ? b->transform() : nullptr;
        // A missing body still gets an entry (zero position, identity rotation); skipping it would
        // shift the later poses onto the wrong limbs.
        m_restPose.push_back(t ? Pose{t->localPosition(), t->localRotation()} : Pose{glm::vec3(0.0f), glm::quat(1, 0, 0, 0)});
    }
}

void Ragdoll::RagdollAnimatorSwitch(Platform::Animator* animator, bool enableRagdoll) {
    if (animator) animator->enabled(!enableRagdoll);
    SetRagdollState(enableRagdoll);
}

void Ragdoll::SetRagdollState(bool enableRagdoll) {
    // m_enabled starts true, so the switch-off in Awake gets past this check and reaches the
    // limbs.
    if (m_enabled == enableRagdoll) return;
    m_enabled = enableRagdoll;
    for (const auto& col : m_ragdollCols)
        if (Platform::Collider* c = col.get()) c->enabled(enableRagdoll);
    for (const auto& body : m_ragdollRbs) {
        Platform::Rigidbody* b = body.get();
        if (!b) continue;
        // A limb let go keeps the motion it had following the animation.
        const glm::vec3 velocity = b->velocity();
        const glm::vec3 angularVelocity = b->angularVelocity();
        b->isKinematic(!enableRagdoll);
        if (enableRagdoll) {
            b->velocity(velocity);
            b->angularVelocity(angularVelocity);
        }
    }
}

} // namespace Brindo

namespace Brindo {

void Ragdoll::RestorePose() {
    for (size_t i = 0; i < m_ragdollRbs.size() && i < m_restPose.size(); ++i) {
        Platform::Rigidbody* b = m_ragdollRbs[i].get();
        if (!b) continue;
        // Leftover motion is cleared too, or a dynamic limb would drift out of the restored pose.
        b->velocity(glm::vec3(0.0f));
        b->angularVelocity(glm::vec3(0.0f));
        b->transform()->localPosition(m_restPose[i].position);
        b->transform()->localRotation(m_restPose[i].rotation);
    }
}

} // namespace Brindo
