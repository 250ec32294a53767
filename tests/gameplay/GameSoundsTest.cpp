/*
 * Counts voices in the audio system to check that game events start the right clips. The first
 * test raises the events by hand on a bare app; the second lets a rider cross gates, a jump and a
 * crasher and looks right after the frame in which each one is met. The total counts include the
 * looping music, and an effect stays counted until it runs out.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "RiderFixture.h"
#include "gameplay/GameClips.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameSounds.h"
#include "gameplay/Water.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "platform/mesh/MeshRenderer.h" // before Portal.h, which holds a handle to one
#include "gameplay/track/Portal.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"

using namespace Platform;
using Brindo::GameClips;
using Brindo::Portal;

namespace {

int Playing(HeadlessApp& app, std::string_view clip) {
    return app.engine().GetModule<AudioSystem>().voiceCount(Brindo::GameClips::Get(clip));
}

TEST(GameSounds, MusicLoopsAndPickupsAndWinsPlayEffects) {
    HeadlessApp app;
    GameObject::Create("Sounds")->AddComponent<Brindo::GameSounds>();
    app.Step();
    auto& audio = app.engine().GetModule<AudioSystem>();
    EXPECT_EQ(audio.voiceCount(), 1);
    EXPECT_EQ(Playing(app, GameClips::kMusic), 1);
    Brindo::CollectibleSoftCurrency::onSoftCurrencyCollected.Raise();
    Brindo::CollectibleKey::onKeyCollected.Raise();
    Brindo::GameManager::onLevelEnd.Raise(false); // a loss has no jingle
    EXPECT_EQ(Playing(app, GameClips::kCoin), 1);
    EXPECT_EQ(Playing(app, GameClips::kKey), 1);
    // Music, coin and key; the lost level added nothing.
    EXPECT_EQ(audio.voiceCount(), 3);
    Brindo::Water::onRiderSplashed.Raise();
    EXPECT_EQ(Playing(app, GameClips::kSplash), 1);
    EXPECT_EQ(audio.voiceCount(), 4);
    Brindo::GameManager::onLevelEnd.Raise(true);
    EXPECT_EQ(Playing(app, GameClips::kWin), 1);
    // Long enough for the effects started above to run out, so one voice is left.
    app.StepSeconds(2.0);
    EXPECT_EQ(audio.voiceCount(), 1); // effects end, the music goes on
}

class GameSoundsRideTest : public RiderFixture {
protected:
    Portal* Gate(float z, Portal::Type type, float gain) {
        auto* portal = Volume("Portal", z)->AddComponent<Portal>();
        portal->type(type);
        portal->gain(gain);
        return portal;
    }
    // The member hides the free function of the same name, so the :: is needed; without it the
    // call would look for a member taking two arguments.
    int Playing(std::string_view clip) { return ::Playing(*app, clip); }
    int voices() { return app->engine().GetModule<AudioSystem>().voiceCount(); }
};

// The real rider through gates, a jump (its trick and its landing) and a crash: each sound
// starts in the frame the rider meets its element; speed changes that are no gate are silent.
TEST_F(GameSoundsRideTest, GatesJumpsAndCrashesSoundInTheFrameTheRiderMeetsThem) {
    LoadLevel();
    Platform::GameObject::Create("Sounds")->AddComponent<Brindo::GameSounds>();
    manager->StartGame();
    rider->SetSpeed(40.0f, true);
    app->Step(2);
    EXPECT_EQ(voices(), 1); // the music alone

    Gate(6.0f, Portal::Type::Addition, 10.0f);
    Portal* same = Gate(12.0f, Portal::Type::Multiplication, 1.0f);
    Gate(18.0f, Portal::Type::Division, 2.0f);
    Volume("AerialTrigger", 24.0f);
    Volume("LandingTrigger", 30.0f);
    Volume("Crasher", 36.0f);

    // Speeds follow the gates in order: 40 + 10 = 50, times 1 leaves 50, divided by 2 gives 25.
    ASSERT_TRUE(app->StepUntil([&] { return rider->speed() == 50.0f; }, 600));
    EXPECT_EQ(Playing(GameClips::kGateBonus), 1);
    // A gain of 1 leaves the speed alone, so the gate's own flag has to tell that the rider has
    // passed it. The single voice also shows that the bonus sound has ended by then.
    ASSERT_TRUE(app->StepUntil([&] { return same->used; }, 600));
    EXPECT_EQ(voices(), 1);
    ASSERT_TRUE(app->StepUntil([&] { return rider->speed() == 25.0f; }, 600));
    EXPECT_EQ(Playing(GameClips::kGateMalus), 1);
    ASSERT_TRUE(app->StepUntil([&] { return rider->inAir(); }, 600));
    EXPECT_EQ(Playing(GameClips::kWhoosh), 1);
    EXPECT_EQ(Playing(GameClips::kTrick), 1);
    // Whoosh and trick start at take-off, the landing sound not until the rider touches down.
    EXPECT_EQ(Playing(GameClips::kLanding), 0);
    ASSERT_TRUE(app->StepUntil([&] { return !rider->inAir(); }, 600));
    EXPECT_EQ(Playing(GameClips::kLanding), 1);
    ASSERT_TRUE(app->StepUntil([&] { return rider->crashed(); }, 600));
    EXPECT_EQ(Playing(GameClips::kCrash), 1);
    rider->Crash(); // pushed again: no second crash sound
    EXPECT_EQ(Playing(GameClips::kCrash), 1);
}

} // namespace
