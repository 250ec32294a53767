#include "gameplay/rider/Ragdoll.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Brindo {

void Ragdoll::Awake() {
    if (!m_enabledByDefault) SetRagdollState(false);
}

void Ragdoll::RagdollAnimatorSwitch(Platform::Animator* animator, bool enableRagdoll) {
    if (animator) animator->enabled(!enableRagdoll);
    SetRagdollState(enableRagdoll);
}

void Ragdoll::SetRagdollState(bool enableRagdoll) {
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
