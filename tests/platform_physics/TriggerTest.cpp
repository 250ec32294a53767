#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform_physics/PhysicsTestKit.h"

using namespace Platform;
using PhysicsTestKit::EventLog;
using Lines = std::vector<std::string>;

namespace {

// A gate trigger across the road at z = 10 and a rider that a walker would carry along z:
// a kinematic body with a trigger capsule, moved through its transform.
struct Scene {
    Lines log; // outlives the app: shutting down ends open pairs
    HeadlessApp app{0.02};
    GameObject* gate = nullptr;
    GameObject* rider = nullptr;
    CapsuleCollider* capsule = nullptr;

    Scene() {
        gate = GameObject::Create("gate");
        gate->transform()->position({0, 1, 10});
        auto* box = gate->AddComponent<BoxCollider>();
        box->size({4, 2, 0.5f});
        box->isTrigger(true);
        box->name("gateBox");
        gate->AddComponent<EventLog>(log);

        rider = GameObject::Create("rider");
        rider->tag("Player");
        rider->transform()->position({0, 1, 0});
        rider->AddComponent<Rigidbody>()->isKinematic(true);
        capsule = rider->AddComponent<CapsuleCollider>();
        capsule->radius(0.3f);
        capsule->height(1.6f);
        capsule->isTrigger(true);
        capsule->name("capsule");
        rider->AddComponent<EventLog>(log);
    }
    // Moves the rider to z and runs one frame (one fixed step).
    void RideTo(float z) {
        rider->transform()->position({0, 1, z});
        app.Step();
    }
    void RideThrough(float from, float to, float step = 0.25f) {
        for (float z = from; z <= to; z += step) RideTo(z);
    }
};

TEST(Triggers, KinematicCapsuleThroughABoxRaisesEntryOnceOnBothObjects) {
    Scene s;
    s.RideThrough(0.0f, 9.0f);
    EXPECT_TRUE(s.log.empty());
    s.RideThrough(9.25f, 10.5f);
    EXPECT_EQ(s.log, (Lines{"gate enter capsule", "rider enter gateBox"}));
    s.RideThrough(10.75f, 20.0f);
    EXPECT_EQ(s.log, (Lines{"gate enter capsule", "rider enter gateBox", "gate exit capsule", "rider exit gateBox"}));
    for (Component* c : {(Component*)s.gate->GetComponent<EventLog>(), (Component*)s.rider->GetComponent<EventLog>()})
        EXPECT_FALSE(static_cast<EventLog*>(c)->outsideFixedStep);
}

TEST(Triggers, ASecondColliderOnTheSameObjectRaisesItsOwnEntry) {
    Scene s;
    auto* sphere = s.rider->AddComponent<SphereCollider>();
    sphere->radius(0.4f);
    sphere->center({0, 0, 1.0f}); // ahead of the capsule: reaches the gate first
    sphere->name("sphere");
    s.RideThrough(0.0f, 20.0f);
    EXPECT_EQ(s.log, (Lines{"gate enter sphere", "rider enter gateBox", "gate enter capsule", "rider enter gateBox",
                            "gate exit sphere", "rider exit gateBox", "gate exit capsule", "rider exit gateBox"}));
}

TEST(Triggers, ADisabledColliderRaisesNothingAndAColliderWithoutABodyPairsWithNoFixedOne) {
    Scene s;
    s.capsule->enabled(false);
    // A fixed collider inside the gate: two colliders without a body never pair.
    GameObject* post = GameObject::Create("post");
    post->transform()->position({1, 1, 10});
    post->AddComponent<BoxCollider>()->size({0.2f, 2, 0.2f});
    post->AddComponent<EventLog>(s.log);
    s.RideThrough(0.0f, 20.0f);
    EXPECT_TRUE(s.log.empty());
}

TEST(Triggers, SwitchingOffOrDestroyingEndsThePairOnceAndEntryComesBack) {
    Scene s;
    s.RideThrough(0.0f, 10.0f);
    ASSERT_EQ(s.log.size(), 2u);
    s.log.clear();

    s.capsule->enabled(false); // exits at once, on both objects
    EXPECT_EQ(s.log, (Lines{"gate exit capsule", "rider exit gateBox"}));
    s.app.Step(3);
    EXPECT_EQ(s.log.size(), 2u);

    s.capsule->enabled(true); // still inside: a new entry at the next step
    s.app.Step();
    EXPECT_EQ(s.log, (Lines{"gate exit capsule", "rider exit gateBox", "gate enter capsule", "rider enter gateBox"}));
    s.log.clear();

    Object::Destroy(s.gate); // end of frame: the rider hears the gate go
    s.app.Step();
    EXPECT_EQ(s.log, (Lines{"rider exit gateBox"}));
    s.RideThrough(10.25f, 12.0f);
    EXPECT_EQ(s.log.size(), 1u);
}

TEST(Triggers, ACallbackSwitchingTheOtherColliderOffDoesNotDeliverAStaleEntry) {
    // The gate disables the rider's collider from its own entry: the rider then hears the
    // exit, never an entry after it.
    struct Closer : public Behaviour {
        void OnTriggerEnter(Collider& other) override { other.enabled(false); }
    };
    Scene s;
    s.gate->AddComponent<Closer>();
    s.RideThrough(0.0f, 11.0f);
    ASSERT_FALSE(s.log.empty());
    EXPECT_EQ(s.log.back(), "rider exit gateBox");
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "rider enter gateBox"), 0);
}

} // namespace
