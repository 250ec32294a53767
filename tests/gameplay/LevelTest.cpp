/*
 * Drives a Level together with the GameManager, a camera brain and a rider in a small scene built
 * by hand, and checks camera changes, the start of the ride, slow motion and the pickup counts.
 * SetUp boots the app, creates the managers and the main camera before the Level, wires four
 * virtual cameras into it and then runs a few frames. The tests call the manager or the level
 * directly and step the app at 60 frames a second to see what follows. Time scale and fixed step
 * are global, so slow motion has to leave them as it found them.
 */
#include "GameplayFixture.h"
#include "app/DelayedActionManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

using namespace Brindo;

namespace {

class LevelTest : public GameplayFixture {
protected:
    void SetUp() override {
        // With the list of game levels emptied, the Level assembled below is the one the manager
        // works with.
        BootApp([](GameConfig&, GameAssets& a) { a.gameLevels.clear(); });
        Platform::GameObject::Create("Delays")->AddComponent<DelayedActionManager>();
        manager = Platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto* cam = Platform::GameObject::Create("Main Camera");
        cam->tag(Platform::Camera::kMainCameraTag);
        camera = cam->AddComponent<Platform::Camera>();
        brain = cam->AddComponent<Platform::CameraBrain>();
        // A blend of known length, 0.5 s or 30 frames, is what the start test counts against.
        brain->defaultBlend = Platform::CameraBlendDefinition(Platform::CameraBlendStyle::Linear, 0.5f);
        root = Platform::GameObject::Create("Level");
        level = root->AddComponent<Level>();
        start = Camera("Start");
        ride = Camera("Ride");
        closeUp = Camera("CloseUp");
        finisher = Camera("Finisher");
        level->startVirtualCamera(start);
        level->levelVirtualCamera(ride);
        level->closeUpVirtualCamera(closeUp);
        level->finisherVirtualCamera(finisher);
        // Layer 3 alone is easy to tell from the full mask that the camera has before the change.
        level->inGameCameraMask(Platform::LayerMask::Of(3));
        rider = Platform::GameObject::Create("Rider", root->transform())->AddComponent<PlayerController>();
        level->player = Platform::Ref<PlayerController>(rider);
        // By the end of these frames the level has made its start camera the current one, which
        // the first test expects without any further step.
        app->Step(3);
    }
    Platform::VirtualCamera* Camera(const char* name) {
        auto* vc = Platform::GameObject::Create(name, root->transform())->AddComponent<Platform::VirtualCamera>();
        // All four cameras begin with equal priority, so none stands above the others until the
        // game selects one.
        vc->priority(0);
        return vc;
    }

    // These point to objects in the scene, which the fixture does not delete. GoogleTest makes a
    // new fixture for each test, and SetUp fills them in again.
    GameManager* manager = nullptr;
    Platform::Camera* camera = nullptr;
    Platform::CameraBrain* brain = nullptr;
    Platform::GameObject* root = nullptr;
    Level* level = nullptr;
    PlayerController* rider = nullptr;
    Platform::VirtualCamera *start = nullptr, *ride = nullptr, *closeUp = nullptr, *finisher = nullptr;
};

TEST_F(LevelTest, CamerasFollowThePhasesOfPlay) {
    EXPECT_EQ(manager->currentVirtualCamera(), start);
    manager->StartGame();
    EXPECT_EQ(manager->currentVirtualCamera(), ride);
    EXPECT_EQ(camera->cullingMask(), Platform::LayerMask::Everything());
    app->StepSeconds(0.25);
    EXPECT_EQ(camera->cullingMask(), Platform::LayerMask::Of(3)); // 0.2 s after the cut

    // Leaving a close-up returns to the ride camera during normal play. The same call during the
    // finisher, further down, must change nothing.
    level->CloseUpCam();
    level->UnCloseUpCam();
    EXPECT_EQ(manager->currentVirtualCamera(), ride);
    level->StartFinisher();
    EXPECT_EQ(manager->gameState(), GameManager::GameState::InFinisher);
    level->UnCloseUpCam(); // the finisher camera stays
    EXPECT_EQ(manager->currentVirtualCamera(), finisher);
    manager->Revive();
    EXPECT_EQ(manager->currentVirtualCamera(), ride);
}

TEST_F(LevelTest, StartingDuringABlendActivatesTheRiderOnTheFrameTheBlendEnds) {
    // SetUp runs only three frames, so any blend into the start camera is given time to finish.
    // Otherwise the frames counted below could belong to two blends.
    app->StepSeconds(1.0); // the start camera is settled
    ASSERT_FALSE(brain->IsBlending());
    manager->StartGame();
    EXPECT_EQ(rider->speed(), 0.0f); // the cut to the ride camera blends first
    int frames = 0;
    // The limit of 120 frames ends the loop even if the blend never does. The check after it
    // expects 30 frames, give or take 2.
    while (brain->IsBlending() && frames < 120) {
        EXPECT_EQ(rider->speed(), 0.0f);
        app->Step(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 0.5, 2.0 / 60.0);
    // The rider is still at rest when the loop ends, and its speed is set on the following frame.
    app->Step(1); // the first frame after the blend's last pass
    EXPECT_EQ(rider->speed(), float(config().game.playerStartSpeed));

    // Without a blend running the rider starts at once.
    brain->defaultBlend = Platform::CameraBlendDefinition(Platform::CameraBlendStyle::Cut, 0.0f);
    // Clearing the speed shows that the second start sets it again. The level is called directly
    // because the manager has already begun the game.
    rider->speed(0.0f);
    level->StartGame();
    EXPECT_EQ(rider->speed(), float(config().game.playerStartSpeed));
}

TEST_F(LevelTest, SlowMotionForOneRealSecondThenBackOverHalfASecondOfGameTime) {
    const float step = Platform::Time::fixedDeltaTime();
    // A slowness of 4 gives a time scale of 1 / 4. The fixed step shrinks by the same factor, so
    // physics keeps its number of steps per real second. The last argument is the rate of the
    // return: 1 / 2 = 0.5 s of game time.
    level->StartSlowMotionEffect(4.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(Platform::Time::fixedDeltaTime(), step / 4.0f);
    // If this call were accepted, the scale would become 1 / 2 and the checks for 0.25 below would
    // fail.
    level->StartSlowMotionEffect(2.0f, 5.0f, 1.0f); // ignored while one runs

    // The two waits, 0.95 s and then 0.1 s, lie on either side of the one real second.
    app->StepSeconds(0.95); // real seconds
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(Platform::Time::fixedDeltaTime(), step / 4.0f);
    app->StepSeconds(0.1);
    EXPECT_GT(Platform::Time::timeScale(), 0.25f);
    EXPECT_LT(Platform::Time::timeScale(), 1.0f);

    // 0.5 s of game time while the scale climbs from 0.25 to 1: between 0.5 and 2 real seconds.
    double real = 0;
    // Half a second of game time would take 0.5 / 0.25 = 2 real seconds at the slowest scale and
    // 0.5 at full speed, and a climbing scale falls between them. The cap of 3 s ends the loop if
    // the scale never gets back to 1.
    while (Platform::Time::timeScale() < 1.0f && real < 3.0) {
        app->Step(1);
        real += 1.0 / 60.0;
    }
    EXPECT_GT(real, 0.5);
    EXPECT_LT(real, 2.0);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_NEAR(Platform::Time::fixedDeltaTime(), step, 1e-6);
    EXPECT_FALSE(level->slowMotionRunning());
}

TEST_F(LevelTest, ALevelGoneDuringSlowMotionLeavesNormalTime) {
    const float step = Platform::Time::fixedDeltaTime();
    level->StartSlowMotionEffect(4.0f, 1.0f, 2.0f);
    app->Step(5);
    // Five frames in, the effect is still running, so the level itself must restore normal time as
    // it goes. Otherwise everything after it would stay slow.
    Platform::Object::Destroy(root);
    app->Step(2);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Platform::Time::fixedDeltaTime(), step);
}

TEST_F(LevelTest, CountsPickupsAndNamesTheLevel) {
    // One coin adds the configured gain of 5 and not 1, whereas a key counts as one.
    config().meta.softGainPerCollectible = 5;
    level->OnSoftCurrencyCollected();
    level->OnKeyCollected();
    EXPECT_EQ(level->softCurrencyCollected, 5);
    EXPECT_EQ(level->keyCollected, 1);
    // The shown number comes from the count of levels done and not from this level's place in a
    // list.
    datas().totalLevelDoneCount(7);
    EXPECT_EQ(level->displayedName(), "LEVEL 7");
}

} // namespace
