/*
 * Drives coin and key pickups through trigger calls and checks what follows: one haptic, one
 * notification, a shrinking object and a burst effect that outlives it. The notification runs on
 * real time and the shrink on game time, so the tests change the time scale to make either one
 * finish first. The fixture counts the notifications and records the haptics.
 */
#include <gtest/gtest.h>

#include "gameplay/Tags.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/Services.h"

using namespace Brindo;

namespace {

class CollectibleTest : public ::testing::Test {
protected:
    // Services are global, so they are reset before the recording haptics go in and again in the
    // destructor, which also restores the time scale that a test may have left changed.
    CollectibleTest() {
        Platform::Services::Reset();
        haptics = &Platform::Services::Install<Platform::HeadlessHaptics>();
        coins = CollectibleSoftCurrency::onSoftCurrencyCollected.Subscribe([this] { ++coinCount; });
        keys = CollectibleKey::onKeyCollected.Subscribe([this] { ++keyCount; });
        row = Platform::GameObject::Create("Row");
    }
    ~CollectibleTest() override {
        Platform::Time::timeScale(1.0f);
        Platform::Services::Reset();
    }

    // Builds a pickup of either kind with a body, an idle effect and a burst, parented to the row.
    template <class T>
    T* MakePickup() {
        auto* go = Platform::GameObject::Create("Pickup", row->transform());
        auto* body = Platform::GameObject::Create("Body", go->transform())->AddComponent<Platform::MeshRenderer>();
        auto* idle = Platform::GameObject::Create("Idle", go->transform())->AddComponent<Platform::ParticleSystem>();
        auto* burst = Platform::GameObject::Create("Burst", go->transform())->AddComponent<Platform::ParticleSystem>();
        // The burst must not start by itself, or isPlaying() would prove nothing about the pickup.
        // Without looping it comes to an end, which its later removal depends on.
        burst->main.playOnAwake = false;
        burst->main.loop = false;
        auto* pickup = go->AddComponent<T>();
        pickup->renderer(body);
        pickup->loopPS(idle);
        pickup->collisionPS(burst);
        return pickup;
    }
    Platform::Collider& Collider(std::string_view tag) {
        auto* go = Platform::GameObject::Create(std::string(tag));
        go->tag(tag);
        return *go->AddComponent<Platform::BoxCollider>();
    }

    Platform::HeadlessApp app;
    Platform::HeadlessHaptics* haptics = nullptr;
    Platform::Subscription coins, keys;
    Platform::GameObject* row = nullptr;
    int coinCount = 0, keyCount = 0;
};

TEST_F(CollectibleTest, APickupIsTakenOnceAndOnlyByThePlayer) {
    auto* coin = MakePickup<CollectibleSoftCurrency>();
    // A Ref turns false once its object is destroyed, so the test can ask about the pickup after
    // it has gone.
    Platform::Ref<Platform::GameObject> object(coin->gameObject());
    Platform::ParticleSystem* idle = coin->loopPS();
    Platform::ParticleSystem* burst = coin->collisionPS();
    app.Step(1);
    ASSERT_TRUE(idle->isPlaying());

    coin->OnTriggerEnter(Collider(Platform::GameObject::kUntagged));
    EXPECT_FALSE(coin->collected());
    coin->OnTriggerEnter(Collider(Brindo::Tags::kPlayer));
    coin->OnTriggerEnter(Collider(Brindo::Tags::kPlayer)); // the rider's second collider
    EXPECT_TRUE(coin->collected());
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_TRUE(burst->isPlaying());
    // The burst has moved up to the row; left under the pickup it would be destroyed along with
    // it.
    EXPECT_EQ(burst->transform()->parent(), row->transform());
    // One haptic in the list, although two player colliders entered.
    EXPECT_EQ(haptics->requested, std::vector<Platform::HapticPattern>{Platform::HapticPattern::LightImpact});

    // The shrink lasts 0.3 game seconds, so at 0.2 the coin has been announced but may still
    // exist, and at 0.4 it is gone.
    app.StepSeconds(0.2);
    EXPECT_EQ(coinCount, 1);
    EXPECT_EQ(keyCount, 0);
    app.StepSeconds(0.2);
    EXPECT_FALSE(object); // shrunk away and gone
    Platform::Ref<Platform::ParticleSystem> effect(burst);
    EXPECT_TRUE(effect);
    app.StepSeconds(3.0);
    EXPECT_FALSE(effect);
    EXPECT_EQ(coinCount, 1);
}

TEST_F(CollectibleTest, TheNotificationComesAfterRealTimeWhateverTheTimeScale) {
    auto* key = MakePickup<CollectibleKey>();
    Platform::Ref<Platform::GameObject> object(key->gameObject());
    app.Step(1);
    Platform::Time::timeScale(0.25f); // slow motion: the shrink takes 1.2 real seconds
    key->OnTriggerEnter(Collider(Brindo::Tags::kPlayer));
    // The two steps place the notification between 0.13 and 0.17 real seconds, though only about
    // 0.04 game seconds have passed.
    app.StepSeconds(0.13);
    EXPECT_EQ(keyCount, 0);
    app.StepSeconds(0.04);
    EXPECT_EQ(keyCount, 1);
    EXPECT_TRUE(object);
    EXPECT_GT(key->transform()->localScale().x, 0.0f);
    // Brings the total to 1.27 real seconds, just past the 1.2 that the slowed shrink takes.
    app.StepSeconds(1.1);
    EXPECT_FALSE(object);

    // Sped up, the shrink ends first; the pickup waits for its notification.
    auto* fast = MakePickup<CollectibleKey>();
    Platform::Ref<Platform::GameObject> fastObject(fast->gameObject());
    app.Step(1);
    Platform::Time::timeScale(4.0f);
    fast->OnTriggerEnter(Collider(Brindo::Tags::kPlayer));
    // At scale 4 the shrink needs 0.3 / 4 = 0.075 real seconds, so it is over here while the
    // notification is still due. The object has to stay alive, with its renderer off, until that
    // has gone out.
    app.StepSeconds(0.1);
    EXPECT_TRUE(fastObject);
    EXPECT_FALSE(fast->renderer()->enabled());
    app.StepSeconds(0.1);
    EXPECT_EQ(keyCount, 2);
    app.Step(1);
    EXPECT_FALSE(fastObject);
}

} // namespace
