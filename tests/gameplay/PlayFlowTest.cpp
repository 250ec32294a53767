/*
 * Plays the real main scene from the first press to the loading of the next level. SetUp registers
 * three small level templates, boots the app with their names, loads the scene and waits until the
 * opening fade has gone. The tests then start the ride with a press, report a win or a failure to
 * the GameManager and step the clock to just before and just after each expected change. The
 * manager, the fade and the saved progress are read back to show which level was loaded.
 */
#include "GameplayFixture.h"
#include "app/SceneNames.h"
#include "gameplay/FXManager.h"
#include "gameplay/FeedbackManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameStateReport.h"
#include "gameplay/Level.h"
#include "gameplay/input/InputManager.h"
#include "platform/input/Input.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateReport.h"
#include "platform/core/Templates.h"
#include "scenes/Scenes.h"

using namespace Brindo;
using GS = GameManager::GameState;

namespace {

// The real main scene over test levels made of a Level and its start and ride cameras.
class PlayFlowTest : public GameplayFixture {
protected:
    // The order matters: the templates must exist before the level names are used, and the scenes
    // must be registered before one can be loaded.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            // The builder fills whatever root it is given, so each load makes a new Level with new
            // cameras. The first letter of the name decides which role a camera gets.
            Platform::Templates::Register("flow_test_level_" + std::to_string(i), [](Platform::GameObject& root) {
                auto* level = root.AddComponent<Level>();
                for (const char* name : {"StartCam", "RideCam"}) {
                    auto* vc = Platform::GameObject::Create(name, root.transform())->AddComponent<Platform::VirtualCamera>();
                    vc->priority(0);
                    if (name[0] == 'S') level->startVirtualCamera(vc);
                    else level->levelVirtualCamera(vc);
                }
            });
        }
        // With three levels, a win on the first still leaves one beyond the next, so a double load
        // could show up as index 2.
        BootApp([](GameConfig&, GameAssets& a) {
            a.gameLevels = {"flow_test_level_0", "flow_test_level_1", "flow_test_level_2"};
        });
        RegisterScenes();
        ASSERT_TRUE(Platform::SceneManager::LoadScene(Brindo::SceneNames::kMainScene));
        app->Step(4);
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The first level shows from behind the fade; a press waits for it to clear.
        ASSERT_TRUE(app->StepUntil([] { return !FXManager::Instance()->onScreen(); }, 120));
    }
    GameManager* manager = nullptr;
};

TEST_F(PlayFlowTest, APressStartsTheLevelAndTheNextOneLoadsBehindAFadeTwoSecondsAfterAWin) {
    EXPECT_NE(Platform::Camera::main(), nullptr);
    EXPECT_NE(FXManager::Instance(), nullptr);
    EXPECT_NE(FeedbackManager::Instance(), nullptr);
    EXPECT_NE(InputControllers::InputManager::Instance(), nullptr);
    ASSERT_NE(manager->level(), nullptr);
    EXPECT_EQ(manager->currentVirtualCamera()->gameObject()->name(), "StartCam");

    Platform::Input::PointerDown(0, {540, 960});
    // The press is acted on during a frame, so one step is needed before the state can be read.
    app->Step(1);
    EXPECT_EQ(manager->gameState(), GS::InGame);
    EXPECT_EQ(manager->currentVirtualCamera()->gameObject()->name(), "RideCam");
    Platform::Input::PointerUp(0, {540, 960});

    // The win has to claim the ending. If the failure counted too, a second load would follow it,
    // which the long wait at the end would reveal.
    manager->LevelWon();
    manager->LevelFailed(); // a crash after the win loads no second level
    // 1.9 s and then 0.2 s more enclose the two-second delay. After a further 0.4 s the fade
    // covers the screen, and the level is exchanged behind it.
    app->StepSeconds(1.9);
    EXPECT_FALSE(FXManager::Instance()->onScreen());
    app->StepSeconds(0.2);
    EXPECT_TRUE(FXManager::Instance()->onScreen());
    app->StepSeconds(0.4);
    EXPECT_TRUE(FXManager::Instance()->covering());
    app->Step(4);
    EXPECT_EQ(manager->currentLevelIndex(), 1);
    EXPECT_EQ(manager->gameState(), GS::InMenu);
    app->StepSeconds(0.6);
    EXPECT_FALSE(FXManager::Instance()->onScreen());
    // Three more seconds are longer than either the win or the failure delay, so any load still
    // pending would have happened by now.
    app->StepSeconds(3.0);
    EXPECT_EQ(manager->currentLevelIndex(), 1);

    // The report must describe the new level, with its own start camera live and no coins yet.
    const nlohmann::json game = Platform::StateReport::Collect()["game"];
    EXPECT_EQ(game["state"], "InMenu");
    EXPECT_EQ(game["levelIndex"], 1);
    EXPECT_EQ(game["levelName"], "flow_test_level_1");
    EXPECT_EQ(game["liveCamera"], "StartCam");
    EXPECT_EQ(game["coins"], 0);
}

TEST_F(PlayFlowTest, AFailureLoadsTheSameLevelASecondLater) {
    Platform::Input::PointerDown(0, {540, 960});
    app->Step(1);
    manager->LevelFailed();
    // 0.9 s and then 0.15 s enclose the one-second delay, which is half of that after a win.
    app->StepSeconds(0.9);
    EXPECT_FALSE(manager->inLoading());
    app->StepSeconds(0.15);
    app->Step(3);
    // The index stays at 0, so the return to InMenu is the sign that the level was loaded again.
    // Saved progress must not move on a failure.
    EXPECT_EQ(manager->currentLevelIndex(), 0);
    EXPECT_EQ(manager->gameState(), GS::InMenu);
    EXPECT_EQ(datas().levelProgression(), 0);
}

} // namespace
