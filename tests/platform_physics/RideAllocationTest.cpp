// The physics of a ride allocates nothing once warm: a kinematic rider whose hitbox slides
// sideways under its body (so the body's mass is brought up to date), collecting pickups
// that are destroyed with their children while the rider still overlaps them, then a row
// across the road, where more boxes overlap along the road than anywhere before.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

namespace {

class Pickup : public Behaviour {
public:
    explicit Pickup(int& collected) : m_collected(collected) {}
    void OnTriggerEnter(Collider&) override {
        ++m_collected;
        Object::Destroy(gameObject());
    }

private:
    int& m_collected;
};

} // namespace

TEST(RideAllocations, SteeringAndCollectingAllocateNothingOnceWarm) {
    int collected = 0;
    HeadlessApp app{0.02};
    GameObject* rider = GameObject::Create("Rider");
    rider->AddComponent<Rigidbody>()->isKinematic(true);
    GameObject* hitbox = GameObject::Create("Hitbox", rider->transform());
    auto* box = hitbox->AddComponent<BoxCollider>();
    box->isTrigger(true);
    box->size({0.5f, 1.7f, 1.0f});
    constexpr int kPickups = 40;
    for (int i = 0; i < kPickups; ++i) {
        GameObject* pickup = GameObject::Create("Coin");
        pickup->transform()->position({0.0f, 0.5f, 2.0f + float(i)});
        pickup->AddComponent<SphereCollider>()->isTrigger(true);
        pickup->AddComponent<Pickup>(collected);
        GameObject::Create("Sparkle", pickup->transform());
    }
    // A row side by side: sixteen boxes at one place along the road (a size storage grows to),
    // the rider reaching it one more.
    int gems = 0;
    constexpr int kAcross = 16;
    for (int i = 0; i < kAcross; ++i) {
        GameObject* gem = GameObject::Create("Gem");
        gem->transform()->position({0.25f * float(i - kAcross / 2), 0.5f, 4.0f + float(kPickups)});
        gem->AddComponent<SphereCollider>()->isTrigger(true);
        gem->AddComponent<Pickup>(gems);
    }
    // Markers far behind and far ahead keep the broad phase's axis along the road once the
    // pickups are gone.
    for (float z : {-200.0f, 400.0f}) {
        GameObject* marker = GameObject::Create("Marker");
        marker->transform()->position({0.0f, 0.5f, z});
        marker->AddComponent<SphereCollider>()->isTrigger(true);
    }
    float z = 0.0f;
    auto ride = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            z += 0.25f;
            rider->transform()->position({0.0f, 0.0f, z});
            hitbox->transform()->localPosition({0.3f * std::sin(z), 0.0f, 0.0f}); // steering
            app.Step();
        }
    };
    ride(40); // the first ten pickups: storage grows to what a collection needs
    ASSERT_GT(collected, 5);
    const int before = collected;
    EXPECT_EQ(TestSupport::AllocationsDuring([&] { ride(140); }), 0u);
    EXPECT_EQ(collected - before, kPickups - before) << "every other pickup was collected meanwhile";
    EXPECT_GT(gems, 0) << "the rider reached the row";
}
