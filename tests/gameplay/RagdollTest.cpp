/*
 * Checks the switch between an animated rider and a limp one, first on a hand-built ragdoll with
 * one limb, then on a full crash onto a road collider. The switch acts on a list of bodies, a list
 * of colliders and the animator together: ragdoll on means dynamic bodies, enabled colliders and a
 * disabled animator. Both tests set up a level or a ride before they touch the rider.
 */
#include <vector>

#include "RiderFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace Brindo;

namespace {

class RagdollTest : public RiderFixture {};

TEST_F(RagdollTest, SwitchesBodiesCollidersAndAnimatorOnlyWhenTheStateChanges) {
    LoadLevel();
    auto* go = Platform::GameObject::Create("Body");
    auto* limb = Platform::GameObject::Create("Limb", go->transform());
    auto* rb = limb->AddComponent<Platform::Rigidbody>();
    auto* col = limb->AddComponent<Platform::SphereCollider>();
    auto* animator = go->AddComponent<Platform::Animator>();
    auto* ragdoll = go->AddComponent<Ragdoll>(); // on by default: left as authored
    ragdoll->m_ragdollRbs.emplace_back(rb);
    ragdoll->m_ragdollCols.emplace_back(col);
    // Turned off by hand while the ragdoll already counts as on. A call that applied the state
    // again would enable it, so a collider that stays off shows that nothing was done.
    col->enabled(false);
    ragdoll->SetRagdollState(true); // already on: nothing changes
    EXPECT_FALSE(col->enabled());

    // The flag is the ragdoll state, so false gives the limbs back to the animator.
    ragdoll->RagdollAnimatorSwitch(animator, false);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(col->enabled());
    EXPECT_TRUE(rb->isKinematic());
    ragdoll->RagdollAnimatorSwitch(animator, true);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(col->enabled());
    EXPECT_FALSE(rb->isKinematic());

    // The rider's own ragdoll starts off: every limb kinematic, every collider off.
    Ragdoll* riderRagdoll = rider->ragdoll();
    ASSERT_NE(riderRagdoll, nullptr);
    EXPECT_FALSE(riderRagdoll->ragdollEnabled());
    EXPECT_GE(riderRagdoll->m_ragdollRbs.size(), 10u);
    for (const auto& body : riderRagdoll->m_ragdollRbs) EXPECT_TRUE(body->isKinematic());
    for (const auto& c : riderRagdoll->m_ragdollCols) EXPECT_FALSE(c->enabled());
}

TEST_F(RagdollTest, ACrashedRiderComesToRestOnTheRoad) {
    allowedWidth = 6.0f;
    roadPoints = {{0, 0, 0}, {0, 0, 75}, {0, 0, 150}};
    StartRide();
    // The road surface as a collider, as the level's roads carry it.
    Platform::MeshPtr surface = SplineConfig::BuildSurface(*road, 40, allowedWidth);
    ASSERT_TRUE(surface);
    auto* ground = Platform::GameObject::Create("RoadCollider")->AddComponent<Platform::MeshCollider>();
    ground->SetMesh(surface->vertices(), surface->triangles());
    app->StepSeconds(1.0);

    rider->Crash();
    // Taken at the moment of the crash, as the mark against which the final resting places are
    // compared.
    const glm::vec3 crashedAt = rider->transform()->position();
    app->StepSeconds(8.0);

    // The rider's main body is checked with the limbs, since it could sink or slide on its own.
    std::vector<Platform::Rigidbody*> bodies{rider->rb()};
    for (const auto& body : rider->ragdoll()->m_ragdollRbs) bodies.push_back(body.get());
    for (Platform::Rigidbody* body : bodies) {
        SCOPED_TRACE(body->gameObject()->name());
        EXPECT_LT(glm::length(body->velocity()), 0.2f);
        const glm::vec3 p = body->worldCenterOfMass();
        EXPECT_GT(p.y, -0.05f);              // on the road, not through it
        EXPECT_LT(p.y, 1.0f);                // lying down
        EXPECT_LT(std::abs(p.x), allowedWidth);
        EXPECT_GT(p.z, crashedAt.z - 5.0f); // thrown forward, not back
    }
    // The limbs are still held together.
    const glm::vec3 pelvis = rider->pelvisRigidbody()->worldCenterOfMass();
    // Had a joint let go, a limb could lie still on the road and pass every check above while far
    // from the pelvis.
    for (const auto& body : rider->ragdoll()->m_ragdollRbs)
        EXPECT_LT(glm::distance(body->worldCenterOfMass(), pelvis), 1.2f) << body->gameObject()->name();
}

} // namespace
