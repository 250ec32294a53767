/*
 * Starts the game headless at its init scene, lets the bot play until one level has ended, then
 * checks the win, the recorded progress and that drag events took place.
 */
#include "GameplayFixture.h"
#include "app/SceneNames.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/bot/AutoPlayer.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/core/SceneManager.h"
#include "scenes/InitScene.h"
#include "scenes/Scenes.h"

using namespace Brindo;

namespace {

class AutoPlayerTest : public GameplayFixture {};

// The whole game from the first scene: the bot presses, steers by drags on the slide area
// and rides the first level to its end.
TEST_F(AutoPlayerTest, WinsTheFirstLevelThroughTheSlideArea) {
    LoadInitSceneData();
    RegisterScenes();
    ASSERT_TRUE(app->LoadScene(Brindo::SceneNames::kInitScene));
    AutoPlayer* bot = AutoPlayer::Install(true, 0);
    int drags = 0;
    // Counting the slide area's own drag events shows that the steering passes through the input
    // path.
    auto sub = InputControllers::SlideArea::onDragAction.Subscribe([&](glm::vec2) { ++drags; });
    float topSpeed = 0.0f;
    const bool ended = app->StepUntil(
        [&] {
            // This runs from the init scene on, when the manager, level or rider may not exist
            // yet, hence the three checks.
            if (GameManager* m = GameManager::Instance())
                if (Level* level = m->level())
                    if (PlayerController* rider = level->player.get()) topSpeed = std::max(topSpeed, rider->speed());
            // A loss ends the wait as well, so the win is checked separately below.
            return bot->levelsFinished() > 0;
        },
        60 * 120);
    ASSERT_TRUE(ended);
    EXPECT_EQ(bot->levelsWon(), 1);
    EXPECT_GT(drags, 0);
    EXPECT_GT(topSpeed, float(config().game.playerStartSpeed));
    EXPECT_EQ(datas().levelProgression(), 1);
}

} // namespace
