/*
 * Runs rigid bodies, joints, colliders and raycasts in a headless app and checks them against
 * hand-worked numbers or tolerances. Each run makes its app first, then builds the scene, then
 * steps either the physics world alone or the whole app. Crash plays one whole ragdoll accident
 * and hands back a CrashResult, which one test checks for a believable rest and another compares
 * bit for bit between two runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform_physics/PhysicsTestKit.h"

using namespace Platform;
using namespace PhysicsTestKit;

namespace {

// Also turns step counts into seconds in the time limits below: 250 steps are 5 s.
constexpr float kStep = 0.02f;

// Looked up on each call rather than kept, since each test and each pass of a loop over cases
// makes an app of its own.
PhysicsWorld& World() { return Engine::Current().GetModule<PhysicsWorld>(); }

TEST(Dynamics, ForceModesOnAGivenMassOverOneStep) {
    struct Case {
        ForceMode mode;
        float expectedSpeed; // 10 units on a 2 kg body, one 0.02 s step
    };
    // These come to 0.1, 0.2, 5 and 10: the first two modes scale with the step's length, and
    // Force and Impulse also divide by the mass.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        // A new app for each case, so no body or velocity is left from the one before.
        HeadlessApp app(kStep);
        Physics::gravity({0, 0, 0});
        GameObject* go = GameObject::Create("ball");
        go->AddComponent<SphereCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass(2.0f);
        rb->AddForce({10, 0, 0}, c.mode);
        World().Step(kStep);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
        World().Step(kStep); // forces last one step only
        // A force kept for a second step would double the speed, from 0.1 to 0.2 in the Force
        // case.
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
        // Both steps move the body at the speed reached after the push: for Impulse 2 * 0.02 * 5 =
        // 0.2. Moving before the velocity changes would give only half of that.
        EXPECT_NEAR(go->transform()->position().x, 2.0f * kStep * c.expectedSpeed, 1e-4f) << int(c.mode);
    }
}

TEST(Dynamics, TorqueTurnsAboutTheCentreOfMassAndKinematicBodiesIgnoreForces) {
    HeadlessApp app(kStep);
    Physics::gravity({0, 0, 0});
    GameObject* go = GameObject::Create("ball");
    go->AddComponent<SphereCollider>()->radius(0.5f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass(2.0f);
    // With drag the spin would end below the exact value expected.
    rb->angularDrag(0.0f);
    // 0.4 * 2 * 0.5 * 0.5 gives the 0.2, so an impulse of 1 gives 1 / 0.2 = 5 rad/s.
    rb->AddTorque({0, 1, 0}, ForceMode::Impulse); // I = 2/5 m r^2 = 0.2
    World().Step(kStep);
    EXPECT_NEAR(rb->angularVelocity().y, 5.0f, 1e-3f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 1e-6f);

    // The same push then acts on a frozen and a free axis: x must stay at exactly 0 while y gains
    // 100 / 2 = 50.
    rb->constraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    rb->AddForce({100, 100, 0}, ForceMode::Impulse);
    rb->AddTorque({0, 0, 1}, ForceMode::Impulse);
    World().Step(kStep);
    EXPECT_EQ(rb->velocity().x, 0.0f);
    EXPECT_NEAR(rb->velocity().y, 50.0f, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity().z, 0.0f, 1e-6f);

    // The body still has its 50 along y here, so the zero expected below covers that leftover
    // speed as well as the new push.
    rb->isKinematic(true);
    rb->AddForce({100, 0, 0}, ForceMode::Impulse);
    World().Step(kStep);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
}

// A bar hung from the world, spun one way then the other: it turns as far as its limits.
TEST(Dynamics, JointLimitsStopTheTurnInBothDirections) {
    // Both kinds of joint get the same range, -30 to 45 degrees about x, and so share the checks
    // below.
    for (bool hinge : {true, false}) {
        HeadlessApp app(kStep);
        Physics::gravity({0, 0, 0});
        GameObject* bar = GameObject::Create("bar");
        auto* box = bar->AddComponent<BoxCollider>();
        box->size({0.2f, 1.0f, 0.2f});
        // Puts the box between y = -1 and y = 0, so the object's origin is at the top end, where
        // the bar is held.
        box->center({0, -0.5f, 0});
        auto* rb = bar->AddComponent<Rigidbody>();
        rb->angularDrag(0.0f);
        if (hinge) {
            auto* j = bar->AddComponent<HingeJoint>();
            j->axis({1, 0, 0});
            j->useLimits(true);
            j->limits({-30.0f, 45.0f});
        } else {
            auto* j = bar->AddComponent<CharacterJoint>();
            j->axis({1, 0, 0});
            j->lowTwistLimit(-30.0f);
            j->highTwistLimit(45.0f);
        }
        // For a turn about x alone, q.x is the sine and q.w the cosine of half the angle: at 45
        // degrees they are 0.383 and 0.924, and atan2 gives 22.5, doubled to 45. A turn about
        // another axis as well would make this number wrong.
        auto turn = [&] { // degrees about x from the rest pose
            glm::quat q = bar->transform()->rotation();
            return glm::degrees(2.0f * std::atan2(q.x, q.w));
        };
        float high = -1e9f, low = 1e9f;
        rb->angularVelocity({8, 0, 0});
        // Unstopped, 8 rad/s over 40 steps (0.8 s) would be 6.4 rad, about 367 degrees, so only
        // the limit can keep the peak near 45. The angle is read after every step, so an overshoot
        // that springs back still counts.
        for (int i = 0; i < 40; ++i) World().Step(kStep), high = std::max(high, turn());
        rb->angularVelocity({-8, 0, 0});
        for (int i = 0; i < 40; ++i) World().Step(kStep), low = std::min(low, turn());
        EXPECT_NEAR(high, 45.0f, 2.0f) << (hinge ? "hinge" : "character");
        EXPECT_NEAR(low, -30.0f, 2.0f) << (hinge ? "hinge" : "character");
        EXPECT_LT(glm::length(bar->transform()->position()), 0.01f); // held at its anchor
        if (hinge) {
            // The joint's own angle must agree in sign as well as size with the one read from the
            // transform.
            EXPECT_NEAR(bar->GetComponent<HingeJoint>()->angle(), turn(), 0.5f);
        }
    }
}

// One shape to drop; the name goes into the failure messages and the number picks the collider.
struct DropCase {
    const char* name;
    int shape; // 0 box, 1 sphere, 2 capsule
};

// Dropped fast onto the road (30 m/s at the surface: 60 cm a step), each comes to rest on it.
TEST(Dynamics, DroppedShapesComeToRestOnTheRoadWithoutPassingThrough) {
    for (DropCase c : {DropCase{"box", 0}, DropCase{"sphere", 1}, DropCase{"capsule", 2}}) {
        // Declared before the app so that it is destroyed after it: EventLog holds a reference to
        // it.
        std::vector<std::string> log;
        HeadlessApp app(kStep);
        MakeRoad(10.0f); // wide: a bounce with spin may carry it a few metres
        GameObject* go = GameObject::Create(c.name);
        go->transform()->position({0.2f, 4.0f, 20.0f});
        go->transform()->eulerAngles({25, 40, 10});
        if (c.shape == 0) go->AddComponent<BoxCollider>()->size({0.6f, 0.4f, 0.9f});
        if (c.shape == 1) go->AddComponent<SphereCollider>()->radius(0.3f);
        if (c.shape == 2) {
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->radius(0.2f);
            cap->height(1.0f);
            cap->direction(CapsuleCollider::Z);
        }
        go->GetComponent<Collider>()->material({0.6f, 0.2f});
        auto* events = go->AddComponent<EventLog>(log);
        auto* rb = go->AddComponent<Rigidbody>();
        // At 60 cm a step a body moves at least its own thickness (box 0.4, sphere 0.6, capsule
        // 0.4), so looking only at where each step ends could miss the road.
        rb->velocity({0, -29, 2});
        rb->angularVelocity({3, 0, 2});

        float lowest = 1e9f;
        int steps = 0;
        // Ends at the first sleep, or after 250 steps for a body that never settles, which the two
        // checks after the loop then report.
        for (; steps < 250 && !rb->IsSleeping(); ++steps) {
            app.Step();
            // Taken after every step, so a dip below the road counts even if the body is pushed
            // back up later.
            lowest = std::min(lowest, go->GetComponent<Collider>()->bounds().min().y);
        }
        EXPECT_TRUE(rb->IsSleeping()) << c.name;
        EXPECT_LT(steps * kStep, 5.0f) << c.name;
        EXPECT_GT(lowest, -0.05f) << c.name;
        EXPECT_LT(std::abs(go->transform()->position().x), 9.0f) << c.name; // on the road
        // The bottom of the bounds rather than the position, since the height of the centre
        // depends on which side the shape settles on.
        const float rest = go->GetComponent<Collider>()->bounds().min().y;
        EXPECT_NEAR(rest, 0.0f, 0.03f) << c.name;
        EXPECT_GE(events->hits, 1) << c.name;
        EXPECT_GT(events->firstNormal.y, 0.7f) << c.name; // from the road toward the body
        EXPECT_FALSE(events->outsideFixedStep);
        // Asleep, it stays put.
        glm::vec3 at = go->transform()->position();
        // Compared exactly afterwards: not even a rounding-sized drift is accepted while asleep.
        app.Step(20);
        EXPECT_EQ(go->transform()->position(), at) << c.name;
    }
}

// The rider's crash: a rider (kinematic body with a trigger capsule) carrying a ragdoll held
// kinematic while riding; at the crash the capsule goes off, the ragdoll turns to physics, and
// the rider's own body, with no collider left, is thrown forward and falls away.
struct CrashResult {
    // In the order of the ragdoll's bodies, so index 0 is the pelvis; rotations run parallel to
    // it.
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    // Counted up only after a step that leaves some body awake, so the step that finds them all
    // asleep isn't included.
    int steps = 0;
    float lowest = 1e9f;
    // Largest distance at the end between the two anchors of one joint; 0 means that no joint has
    // come apart.
    float jointGap = 0.0f;
    float riderHeight = 0.0f;
    bool asleep = false;
};

// Plays the crash at the given speed in an app of its own, so that calls share no scene and can be
// compared with each other.
CrashResult Crash(float speed) {
    CrashResult out;
    HeadlessApp app(kStep);
    MakeRoad(3.0f, 80.0f, 60);
    GameObject* rider = GameObject::Create("rider");
    auto* riderBody = rider->AddComponent<Rigidbody>();
    riderBody->isKinematic(true);
    auto* trigger = rider->AddComponent<CapsuleCollider>();
    trigger->isTrigger(true);
    // Under the rider, so moving the rider carries the doll along. After the crash the bodies must
    // stay on the road even though this parent falls away.
    Ragdoll doll = MakeRagdoll({0, 1.2f, 0}, rider);
    for (Rigidbody* rb : doll.bodies) rb->isKinematic(true);
    for (int i = 0; i < 10; ++i) { // riding along
        rider->transform()->position({0, 0, 5.0f + 0.3f * float(i)});
        app.Step();
    }
    const glm::vec3 forward(0, 0, 1), right(1, 0, 0);
    trigger->enabled(false);
    // Every body gets the same velocity, so the joints start with no pull between the limbs.
    for (Rigidbody* rb : doll.bodies) {
        rb->isKinematic(false);
        rb->velocity(forward * speed);
    }
    // The pelvis alone is pushed; the other limbs feel it only through the joints.
    doll.bodies[0]->AddForce(forward * 500.0f);
    riderBody->isKinematic(false);
    riderBody->velocity(forward * 20.0f);
    riderBody->angularVelocity(forward * 2.0f + right * 2.0f);
    for (; out.steps < 400; ++out.steps) {
        app.Step();
        out.lowest = std::min(out.lowest, LowestPoint(doll.bodies));
        // One body still awake is enough to keep the run going, up to 400 steps or 8 s.
        bool asleep = true;
        for (Rigidbody* rb : doll.bodies) asleep = asleep && rb->IsSleeping();
        if (asleep) {
            out.asleep = true;
            break;
        }
    }
    app.Step(25); // asleep, while the rider's body keeps falling
    for (Joint* j : doll.joints) {
        // Each anchor is stored in its own body's space, so both are taken to world space before
        // they are compared.
        glm::vec3 a = j->transform()->TransformPoint(j->anchor());
        glm::vec3 b = j->connectedBody()->transform()->TransformPoint(j->connectedAnchor());
        out.jointGap = std::max(out.jointGap, glm::length(a - b));
    }
    for (Rigidbody* rb : doll.bodies) {
        out.positions.push_back(rb->transform()->position());
        out.rotations.push_back(rb->transform()->rotation());
    }
    out.riderHeight = rider->transform()->position().y;
    return out;
}

TEST(Dynamics, AThrownRagdollTumblesAndComesToRestOnTheRoad) {
    for (float speed : {5.0f, 20.0f}) {
        CrashResult r = Crash(speed);
        EXPECT_TRUE(r.asleep) << speed;
        EXPECT_LT(r.steps * kStep, 6.0f) << speed;
        EXPECT_GT(r.lowest, -0.05f) << speed; // never through the road
        EXPECT_LT(r.jointGap, 0.02f) << speed; // limbs still held together
        for (const glm::vec3& p : r.positions) {
            EXPECT_GT(p.y, 0.0f) << speed;
            EXPECT_LT(p.y, 0.6f) << speed; // lying on the road
            EXPECT_LT(std::abs(p.x), 3.0f) << speed;
        }
        // The ride ends at z = 5 + 0.3 * 9 = 7.7, so passing 8 means the pelvis went on forward.
        EXPECT_GT(r.positions[0].z, 8.0f) << speed; // thrown forward
        EXPECT_LT(r.riderHeight, -10.0f) << speed;  // the rider's own body fell away
    }
}

TEST(Dynamics, TwoRunsGiveTheSameResult) {
    CrashResult a = Crash(12.0f), b = Crash(12.0f);
    // Must stop the test on a mismatch, since memcmp reads as many bytes from b as a holds.
    ASSERT_EQ(a.positions.size(), b.positions.size());
    EXPECT_EQ(a.steps, b.steps);
    // Compares bits, with no tolerance: a difference in the last digit of one body fails.
    EXPECT_EQ(std::memcmp(a.positions.data(), b.positions.data(), a.positions.size() * sizeof(glm::vec3)), 0);
    EXPECT_EQ(std::memcmp(a.rotations.data(), b.rotations.data(), a.rotations.size() * sizeof(glm::quat)), 0);
}

TEST(Dynamics, RaycastFindsTheNearestColliderOnTheMaskPassingTriggers) {
    // No step is run in this test, so the rays must see objects as they are made and moved.
    HeadlessApp app(kStep);
    GameObject* road = MakeRoad();
    road->layer(15);
    GameObject* gate = GameObject::Create("gate");
    gate->transform()->position({0, 1, 10});
    gate->AddComponent<BoxCollider>()->isTrigger(true);
    GameObject* crate = GameObject::Create("crate");
    crate->transform()->position({0, 0.5f, 20});
    crate->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 10}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform(), road->transform()); // through the trigger
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // The last argument lets triggers count: the gate's top is at 1 + 0.5 = 1.5, which is 3.5
    // below the origin.
    ASSERT_TRUE(Physics::Raycast({0, 5, 10}, {0, -1, 0}, hit, 10.0f, Physics::AllLayers, true));
    EXPECT_EQ(hit.transform(), gate->transform());
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);

    // The direction has length 2, and the hit must still lie on the crate's top at 0.5 + 0.5 = 1.
    ASSERT_TRUE(Physics::Raycast({0, 5, 20}, {0, -2, 0}, hit));
    EXPECT_EQ(hit.transform(), crate->transform());
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    // This mask leaves out layer 0, the crate's, so the ray goes on to the road on layer 15.
    ASSERT_TRUE(Physics::Raycast({0, 5, 20}, {0, -1, 0}, hit, 10.0f, ~(1u << 0)));
    EXPECT_EQ(hit.transform(), road->transform());
    // A length of 3 ends at y = 2, above the crate's top.
    EXPECT_FALSE(Physics::Raycast({0, 5, 20}, {0, -1, 0}, 3.0f));

    crate->transform()->position({0, 0.5f, 30}); // moved since the last step: seen at once
    ASSERT_TRUE(Physics::Raycast({0, 5, 30}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform(), crate->transform());
}

TEST(Dynamics, AMeshWithBadIndicesKeepsItsGoodTrianglesAndSaysSo) {
    HeadlessApp app(kStep);
    Log::Capture capture;
    GameObject* go = GameObject::Create("road");
    // The first six indices make two good triangles. Then 0, 9, 1 names a vertex beyond the four
    // given, 0, 0, 1 repeats one, and the last 2 has no partners to make a triangle.
    go->AddComponent<MeshCollider>()->SetMesh({{-1, 0, 0}, {1, 0, 0}, {-1, 0, 2}, {1, 0, 2}},
                                              {0, 2, 1, 1, 2, 3, 0, 9, 1, 0, 0, 1, 2});
    EXPECT_TRUE(capture.Contains("left out 2 triangle(s)"));
    // Here x + z = 2, past the shared edge at x + z = 1, so this hits the second good triangle.
    EXPECT_TRUE(Physics::Raycast({0.5f, 1, 1.5f}, {0, -1, 0}));
}

} // namespace
