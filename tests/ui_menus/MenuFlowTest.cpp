// The game end to end through its screens: start-up, the menu, a ride, its end.
#include "MenuFixture.h"

#include "gameplay/FXManager.h"
#include "gameplay/Level.h"
#include "gameplay/bot/AutoPlayer.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/Object.h"
#include "platform/services/RatingPrompt.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ui/MainPanelTemplate.h"
#include "ui/menus/MainSceneManager.h"

using namespace Brindo;
using GS = GameManager::GameState;
using Scene::MainScene::UI::MainPanel;

namespace {

// Plays the game through the fixture's taps and slides, steps frames until a condition holds, then
// checks two views of the result: the snapshot that Ui() builds and the state of the game's own
// objects. The first three tests take a ride to its three ends: a win, a loss and the home button.
// The others cover the slide start, the launch cover, the main scene opened alone and a late
// configuration. Handlers subscribed in the tests note what happens during a step, which a
// snapshot taken afterwards would miss.
class MenuFlow : public MenuFixture {
protected:
    // Whether the start view's hint is on the screen: its words shown, nothing above fading them.
    static bool StartHintShown() {
        // Needs a loaded scene with its Canvas, since the result is used without a null test.
        Platform::GameObject* canvas = Platform::GameObject::Find("Canvas");
        // The label is recognised by its words, and the first match decides. A hint that is
        // missing altogether therefore gives the same false as one that is hidden.
        for (Platform::UI::Text* text : canvas->GetComponentsInChildren<Platform::UI::Text>())
            if (text->text() == MainPanelTemplate::kStartHintText)
                return text->enabled() && Platform::UI::CanvasGroup::EffectOn(text->transform()).alpha > 0.9f;
        return false;
    }
};

TEST_F(MenuFlow, StartMenuStartRideWinAndTheMenuAgainWithTheNextLevel) {
    BootAndClaim();
    nlohmann::json shown = Ui();
    EXPECT_EQ(shown["panel"], "MainPanel");
    EXPECT_EQ(shown["rootPanel"], "MainPanel");
    EXPECT_EQ(shown["overlays"], nlohmann::json::array({"MoneyTopCanvas"}));
    EXPECT_EQ(game()->gameState(), GS::InMenu);
    EXPECT_EQ(game()->currentLevelIndex(), 0);
    EXPECT_FALSE(Button(std::string(ButtonNames::kStart)).is_null());
    EXPECT_TRUE(StartHintShown()) << "the start view says how to start";

    Tap(std::string(ButtonNames::kStart));
    // The state has to change with the tap itself. The hint, the panel and the overlays are read
    // only after Settle(), once the change of panel is over.
    EXPECT_EQ(game()->gameState(), GS::InGame);
    Settle();
    EXPECT_FALSE(StartHintShown());
    shown = Ui();
    EXPECT_EQ(shown["panel"], "GamePanel");
    // The panel just left is in the history while the ride runs; back at the menu after the win
    // the history has to be empty again.
    EXPECT_EQ(shown["history"], nlohmann::json::array({"MainPanel"}));
    EXPECT_EQ(shown["overlays"], nlohmann::json::array());

    // The bot steers the ride; it goes when the level ends, so it taps nothing after.
    AutoPlayer* bot = AutoPlayer::Install(true, 0);
    // The handler below goes through this reference and tests it, because the bot's object may
    // already be gone when a level end is raised.
    Platform::Ref<Platform::GameObject> botObject(bot->gameObject());
    bool won = false;
    // The handler writes to locals by reference, so its subscription must not outlive this test
    // body.
    auto ended = GameManager::onLevelEnd.Subscribe([&](bool isWin) {
        won = isWin;
        if (Platform::GameObject* go = botObject.get()) Platform::Object::Destroy(go);
    });
    // The limit is 60 * 120 = 7200. It is an ASSERT because each later step needs a finished ride.
    ASSERT_TRUE(app->StepUntil([&] { return game()->gameState() == GS::EndGame; }, 60 * 120));
    EXPECT_TRUE(won);
    EXPECT_EQ(datas().levelProgression(), 1);
    EXPECT_EQ(Platform::RatingPrompt::LoadRecord().significantEvents, 1) << "a win counts for the rating prompt";

    // The win panel and its collect, the bonus cards (a card taken, then "CONTINUE"), then the
    // fade covers the screen, the menu comes back behind it and the next level loads.
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "WinPanel"; }, 10));
    // The panel becomes current well before its button can be pressed, so the two are waited for
    // apart: the panel within 10, the button within 600. A tap sent before the button is shown
    // would find nothing to press.
    ASSERT_TRUE(StepUntilShown(std::string(ButtonNames::kCollectVIP), 600));
    Tap(std::string(ButtonNames::kCollectVIP));
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "BonusCardsPanel"; }, 600));
    ASSERT_TRUE(StepUntilShown(std::string(ButtonNames::kCardPrefix) + "0"));
    Tap(std::string(ButtonNames::kCardPrefix) + "0");
    ASSERT_TRUE(StepUntilShown(std::string(ButtonNames::kGetCard)));
    Tap(std::string(ButtonNames::kGetCard));
    ASSERT_TRUE(StepUntilShown(std::string(ButtonNames::kContinue)));
    Tap(std::string(ButtonNames::kContinue));
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "MainPanel"; }, 600));
    // The menu can be the current panel while the next level is still loading. Without this wait
    // the checks below could read a level that is not there yet.
    ASSERT_TRUE(app->StepUntil([] { return game()->level() && !game()->inLoading(); }, 60));
    Settle();
    shown = Ui();
    EXPECT_EQ(game()->gameState(), GS::InMenu);
    // The win moved the saved progression from 0 to 1, and the level loaded behind the menu
    // follows it.
    EXPECT_EQ(game()->currentLevelIndex(), 1);
    EXPECT_EQ(shown["rootPanel"], "MainPanel");
    EXPECT_EQ(shown["history"], nlohmann::json::array());
    EXPECT_TRUE(shown["popup"].is_null()) << "the daily gift waits a day";
    EXPECT_EQ(menu()->m_playerRankText->text(), "RANK 1");
    EXPECT_TRUE(Button(std::string(ButtonNames::kStart))["usable"].get<bool>());
    EXPECT_TRUE(StartHintShown());
}

TEST_F(MenuFlow, ALostLevelBringsTheMenuBackWithTheSameLevel) {
    BootAndClaim();
    Tap(std::string(ButtonNames::kStart));
    app->StepSeconds(1.0);
    // The loss is called for directly, after a second of play, so the test does not depend on how
    // a ride goes wrong.
    game()->LevelFailed();
    ASSERT_TRUE(StepUntilShown(std::string(ButtonNames::kLoseNoThanks)));
    Tap(std::string(ButtonNames::kLoseNoThanks));
    // One wait covers the panel and the level together, as either may be ready first.
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "MainPanel" && game()->level() && !game()->inLoading(); }, 600));
    EXPECT_EQ(game()->gameState(), GS::InMenu);
    EXPECT_EQ(game()->currentLevelIndex(), 0);
    // Nothing is added for a loss: the index and the progression both stay 0, where a win makes
    // both 1.
    EXPECT_EQ(datas().levelProgression(), 0);
}

TEST_F(MenuFlow, TheHomeButtonFadesToTheMenuAndReloadsTheLevelBehindTheFade) {
    BootAndClaim();
    Tap(std::string(ButtonNames::kStart));
    Settle();
    app->StepSeconds(1.0);
    ASSERT_EQ(game()->gameState(), GS::InGame);

    // The old level goes once the screen is covered; the new one is there while the fade is up.
    std::vector<bool> fadeUpAtLoad;
    bool coveredWhenLoadStarted = false;
    // One entry goes in for each load, telling whether the fade was up at that moment. The
    // expected {true} thus checks two things: a second reload would give two entries, and a load
    // in plain view would give {false}.
    auto loaded = GameManager::onLevelLoaded.Subscribe([&] { fadeUpAtLoad.push_back(FXManager::Instance()->onScreen()); });
    Tap(std::string(ButtonNames::kHome));
    EXPECT_TRUE(FXManager::Instance()->fading());
    // The fade is still running here, as the line before checks, so this handler is in time for
    // its end. The flag becomes true only if the old level is already gone when the handler runs.
    auto covered = FXManager::onFadeInFinishedAction.Subscribe([&] { coveredWhenLoadStarted = !game()->level(); });
    Tap(std::string(ButtonNames::kHome));  // a second tap while it fades does nothing more
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "MainPanel" && game()->level() && !game()->inLoading(); }, 600));
    Settle();
    EXPECT_TRUE(coveredWhenLoadStarted);
    EXPECT_EQ(fadeUpAtLoad, std::vector<bool>{true}) << "one reload, behind the fade";
    EXPECT_FALSE(FXManager::Instance()->onScreen());
    EXPECT_EQ(game()->gameState(), GS::InMenu);
    EXPECT_EQ(game()->currentLevelIndex(), 0);
    EXPECT_EQ(Ui()["history"], nlohmann::json::array());
    EXPECT_EQ(Ui()["overlays"], nlohmann::json::array({"MoneyTopCanvas"}));
    EXPECT_TRUE(Button(std::string(ButtonNames::kStart))["usable"].get<bool>());

    // Starting once more shows that the reload left a level that can be played, and not only a
    // menu that looks right.
    Tap(std::string(ButtonNames::kStart));
    EXPECT_EQ(game()->gameState(), GS::InGame) << "the reloaded level plays";
}

TEST_F(MenuFlow, TheSlideStartStartsPlayOnceAfterSeveralShows) {
    BootAndClaim();
    MainPanel* panel = menu();
    panel->m_useSlideAreaToStart = true;
    // The flag is changed after the menu was set up, so the new start mode has to be applied by
    // hand.
    panel->UpdateStartMode();
    // Each show is a chance to listen to the slide area once more. If the listeners piled up, a
    // single slide would raise the start several times and the count below would not be 1.
    for (int i = 0; i < 3; ++i) {
        panel->ShowPanel(0.0f, false);
        Settle();
    }
    EXPECT_TRUE(panel->slideListening());
    EXPECT_TRUE(Button(std::string(ButtonNames::kStart)).is_null()) << "the start button is hidden";

    int starts = 0, presses = 0;
    auto started = GameManager::onLevelStart.Subscribe([&] { ++starts; });
    auto pressed = InputControllers::SlideArea::onPointerDownAction.Subscribe([&] { ++presses; });
    // A tap is a press without travel, so it raises the slide area's pointer-down and nothing
    // else: presses goes to 1, starts stays at 0.
    TapAt(ScreenPoint({540.0f, 1100.0f}));
    EXPECT_EQ(presses, 1) << "the menu lets touches through to the slide area";
    EXPECT_EQ(starts, 0) << "a press is no slide";
    Slide();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(panel->slideListening());
    Settle();
    EXPECT_EQ(Ui()["panel"], "GamePanel");
    // The ride is on and the panel no longer listens, so a further slide must leave the count at
    // 1.
    Slide();
    EXPECT_EQ(starts, 1);
}

TEST_F(MenuFlow, TheCoverStaysOpaqueUntilTheFirstLevelIsReadyAndIsGone065SecondsLater) {
    // The scene is loaded by the test itself, further down, so that the handler is subscribed
    // before the first level can be ready.
    Author();
    std::optional<float> loadedAt;
    auto loaded = GameManager::onLevelLoaded.Subscribe([&] {
        // Only the first load sets the time; the reload at the end of the test must not move it.
        if (!loadedAt) loadedAt = Platform::Time::time();
    });
    app->LoadScene(SceneNames::kInitScene);
    Platform::UI::Image* cover = nullptr;
    // The cover does not exist until its scene has loaded, so it is looked for after each step
    // until it is found.
    while (!loadedAt) {
        app->Step();
        if (!cover) {
            if (Platform::GameObject* go = Platform::GameObject::Find("LaunchGameFade"))
                cover = go->GetComponent<Platform::UI::Image>();
        }
        // The level can become ready inside Step(), so loadedAt is tested again here: the opacity
        // is checked only in frames that end without a level.
        if (cover && !loadedAt) {
            ASSERT_EQ(cover->color().a, 1.0f) << "uncovered before the level is there";
        }
        // Ends the test with a failure, where the loop would otherwise run for ever if no level
        // came.
        ASSERT_LT(Platform::Time::frameCount(), 600);
    }
    ASSERT_NE(cover, nullptr);
    Platform::Ref<Platform::GameObject> coverObject(cover->gameObject());
    // Times count from the moment the level was ready and not from the call before, so calls must
    // go upwards. The 1e-4 keeps a rounding error in the float time from costing one more frame.
    const auto stepTo = [&](float after) {
        while (Platform::Time::time() < *loadedAt + after - 1e-4f) app->Step();
    };
    stepTo(0.13f);
    EXPECT_EQ(cover->color().a, 1.0f) << "the fade waits 0.15 s";
    // The fade starts at 0.15 s, so at 0.4 s it has run 0.25 of its 0.5 s and the opacity is 0.5.
    // The tolerance of 0.05 stands for 0.025 s of fade, enough for a frame's difference.
    stepTo(0.4f);
    EXPECT_NEAR(cover->color().a, 0.5f, 0.05f) << "a linear fade over 0.5 s";
    // 0.45 of the 0.5 s have passed here, which leaves an opacity of about 0.1: still visible, so
    // the object must still be active.
    stepTo(0.6f);
    EXPECT_TRUE(coverObject->activeSelf());
    EXPECT_GT(cover->color().a, 0.0f);
    // The end is at 0.15 + 0.5 = 0.65 s; the extra 0.02 s leaves room for the frame that switches
    // the object off.
    stepTo(0.67f);
    EXPECT_EQ(cover->color().a, 0.0f);
    EXPECT_FALSE(coverObject->activeSelf());

    // Later loads find it off.
    game()->SetTargetLevelAndLoadLevel();
    app->Step(5);
    EXPECT_FALSE(coverObject->activeSelf());
}

TEST_F(MenuFlow, TheMainSceneOpenedAloneGoesToSceneZeroAndComesBackThroughIt) {
    Author();
    std::vector<std::string> scenes;
    // Subscribed before the first load, so the list also holds the opening of the main scene
    // itself.
    auto loaded = Platform::SceneManager::sceneLoaded.Subscribe([&](const Platform::Scene& s) { scenes.push_back(s.name); });
    app->LoadScene(SceneNames::kMainScene);
    // Read before any step: the scene is loaded, but the way round through the first scene has not
    // begun.
    EXPECT_FALSE(ApplicationManager::isInitialized());
    EXPECT_EQ(ApplicationManager::currentSceneManager(), nullptr) << "no manager to register with";
    app->Step();
    EXPECT_EQ(Platform::SceneManager::GetActiveScene().name, SceneNames::kInitScene);
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "MainPanel"; }, 600));
    EXPECT_EQ(scenes, (std::vector<std::string>{std::string(SceneNames::kMainScene), std::string(SceneNames::kInitScene),
                                                std::string(SceneNames::kMainScene)}));
    // The cast gives null if the registered manager is of another scene, which the next line
    // catches before the pointer is used.
    auto* controller = dynamic_cast<Scene::MainScene::MainSceneManager*>(ApplicationManager::currentSceneManager());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->UI(), ui());
    EXPECT_EQ(ui()->sceneManager(), controller);
}

TEST_F(MenuFlow, WithTheConfigurationNotReadyTheMenuOpensOnceWhenItIs) {
    Boot();
    GameConfig& config = ApplicationManager::config();
    // Takes back the ready state that the boot left, so the main scene loaded next has to wait for
    // it.
    config.isInitialized(false);
    ApplicationManager::LoadScene(Scene::ASceneManager::Scene::MainScene);
    app->Step(3);
    EXPECT_TRUE(Ui()["panel"].is_null());
    config.isInitialized(true);
    // The flag is set before the event, so a listener that looks at it finds it true. The event is
    // raised twice to show that the second one opens nothing more, which the empty history checks.
    config.onInitialized.Raise();
    config.onInitialized.Raise();
    app->Step();
    EXPECT_EQ(Ui()["panel"], "MainPanel");
    EXPECT_EQ(Ui()["history"], nlohmann::json::array());
}

} // namespace
