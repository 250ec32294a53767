#include <gtest/gtest.h>

#include <vector>

#include "RiderFixture.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameHaptics.h"
#include "gameplay/track/CollectibleKey.h"
#include "platform/mesh/MeshRenderer.h" // before Portal.h, which holds a handle to one
#include "gameplay/track/Portal.h"

using Brindo::GameHaptics;
using Brindo::Portal;
using Platform::HapticPattern;

namespace {

class GameHapticsTest : public RiderFixture {
protected:
    void Gate(float z, Portal::Type type, float gain) {
        auto* portal = Volume("Portal", z)->AddComponent<Portal>();
        portal->type(type);
        portal->gain(gain);
    }
};

// The real rider through a gate that helps, one that changes nothing, one that hurts and a
// jump; then a key: the rewards are felt, the rest not, and not at all with vibration off.
TEST_F(GameHapticsTest, EveryRewardIsFeltAndTheVibrationSettingHolds) {
    LoadLevel();
    Platform::GameObject::Create("FX")->AddComponent<Brindo::FXManager>();
    Platform::GameObject::Create("Haptics")->AddComponent<GameHaptics>();
    manager->StartGame();
    rider->SetSpeed(40.0f, true);
    app->Step(2);
    haptics->requested.clear();
    Gate(6.0f, Portal::Type::Addition, 10.0f);
    Gate(12.0f, Portal::Type::Multiplication, 1.0f);
    Gate(18.0f, Portal::Type::Division, 2.0f);
    Volume("AerialTrigger", 24.0f);

    ASSERT_TRUE(app->StepUntil([&] { return rider->speed() == 25.0f; }, 600));
    EXPECT_EQ(haptics->requested, std::vector<HapticPattern>{GameHaptics::kBonusGate});
    ASSERT_TRUE(app->StepUntil([&] { return rider->inAir(); }, 600));
    Brindo::CollectibleKey::onKeyCollected.Raise();
    EXPECT_EQ(haptics->requested, (std::vector<HapticPattern>{GameHaptics::kBonusGate, GameHaptics::kTrick, GameHaptics::kKey}));

    datas().isVibrationActive(false);
    Brindo::CollectibleKey::onKeyCollected.Raise();
    EXPECT_EQ(haptics->requested.size(), 3u);
}

} // namespace
