#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
    // The limbs back where they stood when the ragdoll was made (its riding pose).
    void RestorePose();
    // Other limbs (the rider dressed again), their pose as they stand now its riding pose.
    void SetLimbs(std::vector<Platform::Rigidbody*> bodies, std::vector<Platform::Collider*> colliders);

    void Awake() override;

private:
    void KeepRestPose();

    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    bool m_enabled = true;
    std::vector<Pose> m_restPose;  // per body of m_ragdollRbs
};

} // namespace Brindo
