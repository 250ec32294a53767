#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Animator;
class Collider;
class Rigidbody;
} // namespace Platform

namespace Brindo {

// Switches the rider's body between animation (limb bodies kinematic, limb colliders off)
// and physics (limb bodies dynamic, colliders on).
class Ragdoll : public Platform::Component {
public:
    // Authored.
    bool m_enabledByDefault = true;
    std::vector<Platform::Ref<Platform::Rigidbody>> m_ragdollRbs;
    std::vector<Platform::Ref<Platform::Collider>> m_ragdollCols;

    bool ragdollEnabled() const { return m_enabled; }

    // Animator on and ragdoll off, or the reverse.
    void RagdollAnimatorSwitch(Platform::Animator* animator, bool enableRagdoll);
    // Colliders enabled and bodies dynamic (keeping the motion they had) when on; nothing
    // happens when already so.
    void SetRagdollState(bool enableRagdoll);

    void Awake() override;

private:
    bool m_enabled = true;
};

} // namespace Brindo
