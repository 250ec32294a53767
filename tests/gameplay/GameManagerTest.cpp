/*
 * Drives the game manager through real frames with small generated levels and checks which level
 * it plays, what a win, loss or skip adds to the saved counters, and which events it raises.
 * Ending a level changes the counters at once, while putting the next level in place takes
 * SetTargetLevelAndLoadLevel and some frames, so the tests step the app between the two. The
 * progression picks the level on the first pass through the list, and the post-game count picks it
 * after that.
 */
#include <limits>
#include <utility>

#include "GameplayFixture.h"
#include "gameplay/GameManager.h"
#include "data/SavedDatas.h"
#include "gameplay/Level.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Templates.h"

using namespace Brindo;
using GS = GameManager::GameState;

namespace {

// Test levels: a Level on a root named after the template, with a start camera.
void RegisterTestLevels(int count) {
    for (int i = 0; i < count; ++i) {
        Platform::Templates::Register("gm_test_level_" + std::to_string(i), [](Platform::GameObject& root) {
            auto* level = root.AddComponent<Level>();
            auto* start = Platform::GameObject::Create("StartCam", root.transform())->AddComponent<Platform::VirtualCamera>();
            start->priority(0);
            level->startVirtualCamera(start);
        });
    }
}

class GameManagerTest : public GameplayFixture {
protected:
    GameManager* Boot(int levels, int onboardingSkip = 0) {
        RegisterTestLevels(levels);
        // The authored catalogue is emptied first, so the test levels are the whole list; the edit
        // runs inside BootApp, before the data is handed to the application manager.
        BootApp([=](GameConfig& c, GameAssets& a) {
            a.gameLevels.clear();
            for (int i = 0; i < levels; ++i) a.gameLevels.push_back("gm_test_level_" + std::to_string(i));
            c.meta.onBoardingGameLevelToSkipCount = onboardingSkip;
        });
        auto* manager = Platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
        app->Step(3); // start, copy made, ready
        return manager;
    }
    int LevelObjects() const {
        int n = 0;
        for (Platform::GameObject* root : app->engine().roots())
            if (root->GetComponent<Level>() && !root->IsDestroying()) ++n;
        return n;
    }
    // Wins the level in play and loads the next one.
    void WinAndLoadNext(GameManager& manager) {
        manager.LevelWon();
        manager.SetTargetLevelAndLoadLevel();
        app->Step(2);
    }
};

TEST(GameManagerLevelChoice, FirstPassInOrderThenCyclesPastTheOnboardingLevels) {
    struct Case {
        int levels, progression, skip, postGame, expected;
    };
    const Case cases[] = {
        {10, 0, 3, 0, 0}, {10, 9, 3, 0, 9},  {10, 10, 3, 0, 3},  {10, 10, 3, 1, 4},   {10, 10, 3, 6, 9},
        {10, 10, 3, 7, 3}, {10, 10, 3, 8, 4}, {10, 10, 10, 2, 2}, {10, 10, 12, 11, 1}, {10, 25, 0, 13, 3},
        {1, 1, 0, 5, 0},
    };
    // While the progression is below the level count it is the index itself. Past that, the index
    // is skip + postGame % (levels - skip): with 10 levels, skip 3 and postGame 8 that is 3 + 8 %
    // 7 = 4. A skip that would leave no level is ignored, so skip 12 and postGame 11 give 11 % 10
    // = 1.
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::ChooseLevelIndex(c.levels, c.progression, c.skip, c.postGame), c.expected)
            << c.levels << " levels, progression " << c.progression << ", skip " << c.skip << ", post " << c.postGame;
}

TEST_F(GameManagerTest, PlaysTheListOnceThenSkipsTheOnboardingLevels) {
    GameManager* manager = Boot(5, 2);
    std::vector<int> played{manager->currentLevelIndex()};
    for (int i = 0; i < 8; ++i) {
        WinAndLoadNext(*manager);
        played.push_back(manager->currentLevelIndex());
    }
    // Five wins bring the progression to 5 and end the first pass; from there the post-game counts
    // 0, 1, 2 and 3 give 2 + count % 3, which is 2, 3, 4 and 2 again.
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 2, 3, 4, 2}));
    EXPECT_EQ(datas().levelProgression(), 5);
    EXPECT_EQ(datas().postGameLevelDoneCount(), 3);
    EXPECT_EQ(datas().totalLevelDoneCount(), 8);
    EXPECT_EQ(LevelObjects(), 1);
}

TEST_F(GameManagerTest, AChosenLevelIsPlayedAgainAfterALossAndGoesOnAfterAWin) {
    // The choice is static and made before the manager exists, so Boot already starts on level 3.
    GameManager::ChooseLevel(3);
    GameManager* manager = Boot(5);
    std::vector<int> played{manager->currentLevelIndex()};
    auto next = [&](void (GameManager::*end)()) {
        (manager->*end)();
        manager->SetTargetLevelAndLoadLevel();
        app->Step(2);
        played.push_back(manager->currentLevelIndex());
    };
    next(&GameManager::LevelFailed);
    next(&GameManager::LevelWon);
    next(&GameManager::IncreaseLevelDoneCount); // a skip
    next(&GameManager::LevelWon);
    // Put back because the choice is static and would otherwise outlive this test.
    GameManager::ChooseLevel(-1);
    // The loss stays on 3, the win goes to 4, the skip wraps from the last level to 0 and the last
    // win goes to 1.
    EXPECT_EQ(played, (std::vector<int>{3, 3, 4, 0, 1}));
}

TEST_F(GameManagerTest, WinSkipAndFailureBookkeeping) {
    GameManager* manager = Boot(3);
    haptics->requested.clear();
    int ends = 0, wins = 0;
    auto sub = GameManager::onLevelEnd.Subscribe([&](bool win) { ++ends; wins += win ? 1 : 0; });

    manager->LevelFailed(); // counts nothing
    EXPECT_EQ(datas().levelProgression(), 0);
    EXPECT_EQ(datas().totalLevelDoneCount(), 0);
    EXPECT_EQ(manager->gameState(), GS::EndGame);

    manager->gameState(GS::InMenu);
    manager->IncreaseLevelDoneCount(); // a skip: bookkeeping only
    EXPECT_EQ(datas().levelProgression(), 1);
    EXPECT_EQ(datas().totalLevelDoneCount(), 1);
    EXPECT_EQ(manager->gameState(), GS::InMenu);

    manager->LevelWon(); // still on level 0, behind the progression: a replay
    EXPECT_EQ(datas().levelProgression(), 1);
    EXPECT_EQ(datas().postGameLevelDoneCount(), 1);
    EXPECT_EQ(datas().totalLevelDoneCount(), 2);
    // The failure and the win raise onLevelEnd; the skip in between raises nothing and asks for no
    // vibration either.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(haptics->requested,
              (std::vector<Platform::HapticPattern>{Platform::HapticPattern::Failure, Platform::HapticPattern::Success}));
    EXPECT_TRUE(datas().dirty());
}

TEST_F(GameManagerTest, ALevelsEndIsSavedASecondLater) {
    GameManager* manager = Boot(3);
    const struct {
        const char* name;
        void (GameManager::*end)();
        int32_t totalDone;
    } ends[] = {{"win", &GameManager::LevelWon, 1}, {"skip", &GameManager::IncreaseLevelDoneCount, 2},
                {"failure", &GameManager::LevelFailed, 2}};
    // The rows run on one manager and share its counters, so totalDone is a running sum: the win
    // makes 1, the skip 2, and the failure leaves 2. All three still ask for a save.
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        app->Step(90); // any earlier save done
        (manager->*e.end)();
        EXPECT_FLOAT_EQ(ApplicationManager::timeBeforeSave(), 1.0f);
        // Just past the one-second timer, so the file on disk is read after the save and not
        // before it.
        app->Step(62);
        EXPECT_EQ(SavedDatas::LoadDatas(3).totalLevelDoneCount, e.totalDone);
    }
    // The log file tells when each level ended.
    EXPECT_TRUE(log.Contains("Level 1 won at "));
    EXPECT_TRUE(log.Contains("Level 1 failed at "));
}

TEST_F(GameManagerTest, CountersAtTheirLimitStayThere) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    GameManager* manager = Boot(3);
    // Behind the progression: a replay counts in postGameLevelDoneCount.
    datas().levelProgression(kMax);
    datas().postGameLevelDoneCount(kMax);
    datas().totalLevelDoneCount(kMax);
    manager->LevelWon();
    EXPECT_EQ(datas().levelProgression(), kMax);
    EXPECT_EQ(datas().postGameLevelDoneCount(), kMax);
    EXPECT_EQ(datas().totalLevelDoneCount(), kMax);
    // On the progression's own level: levelProgression is the one that stops.
    manager->LoadLevelWithIndex(kMax);
    app->Step(3);
    manager->IncreaseLevelDoneCount();
    EXPECT_EQ(datas().levelProgression(), kMax);
    // On this path the post-game count goes back to 0 instead of staying at kMax.
    EXPECT_EQ(datas().postGameLevelDoneCount(), 0);
    EXPECT_EQ(datas().totalLevelDoneCount(), kMax);
}

TEST_F(GameManagerTest, TwoLoadRequestsInOneFrameLoadOneLevel) {
    GameManager* manager = Boot(4);
    manager->LevelWon();
    int loaded = 0;
    auto sub = GameManager::onLevelLoaded.Subscribe([&] { ++loaded; });
    manager->SetTargetLevelAndLoadLevel();
    manager->SetTargetLevelAndLoadLevel();
    EXPECT_TRUE(manager->inLoading());
    app->Step(1);
    EXPECT_EQ(LevelObjects(), 1); // the new copy; the old one went at the end of the last frame
    app->Step(3);
    // The second request adds nothing to the first, so the event comes once and the index moves by
    // one, from 0 to 1.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(LevelObjects(), 1);
    EXPECT_EQ(manager->currentLevelIndex(), 1);
    EXPECT_FALSE(manager->inLoading());
}

TEST_F(GameManagerTest, ALoadByIndexReplacesOneStillRunning) {
    GameManager* manager = Boot(4);
    manager->LoadLevelWithIndex(2);
    manager->LoadLevelWithIndex(3);
    app->Step(4);
    // The later index wins over the load in progress: level 3 stays and no copy of level 2 is
    // left.
    EXPECT_EQ(LevelObjects(), 1);
    EXPECT_EQ(manager->currentLevelIndex(), 3);
    EXPECT_EQ(manager->level()->gameObject()->name(), "gm_test_level_3");
}

TEST_F(GameManagerTest, StateChangesRaiseExitThenEnterOnlyWhenTheValueChanges) {
    GameManager* manager = Boot(1);
    std::vector<std::string> seen;
    auto exitSub = GameManager::OnStateExit.Subscribe([&](GS s) {
        // Reads the state inside the handler to pin the order: the exit event must come before the
        // value changes, so listeners still see the old state.
        seen.push_back("exit " + GameManager::GameStateName(s) + " now " + GameManager::GameStateName(manager->gameState()));
    });
    auto enterSub = GameManager::OnStateEnter.Subscribe([&](GS s) { seen.push_back("enter " + GameManager::GameStateName(s)); });
    int starts = 0, revives = 0;
    auto startSub = GameManager::onLevelStart.Subscribe([&] { ++starts; });
    auto reviveSub = GameManager::onRevive.Subscribe([&] { ++revives; });

    manager->gameState(GS::InMenu); // same value
    manager->StartGame();
    manager->StartGame(); // already in game
    manager->LevelFailed();
    manager->Revive();
    EXPECT_EQ(seen, (std::vector<std::string>{"exit InMenu now InMenu", "enter InGame", "exit InGame now InGame",
                                               "enter EndGame", "exit EndGame now EndGame", "enter InGame"}));
    // Revive enters InGame from EndGame without raising onLevelStart again, so the start count
    // stays at 1 after two entries.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(revives, 1);
}

TEST_F(GameManagerTest, OnlyTheLiveCameraHasTheHighPriority) {
    GameManager* manager = Boot(1);
    auto* a = Platform::GameObject::Create("A")->AddComponent<Platform::VirtualCamera>();
    auto* b = Platform::GameObject::Create("B")->AddComponent<Platform::VirtualCamera>();
    manager->SetCurrentVirtualCamera(a);
    manager->SetCurrentVirtualCamera(b);
    EXPECT_EQ(a->priority(), 0);
    EXPECT_EQ(b->priority(), 10);
    EXPECT_EQ(manager->currentVirtualCamera(), b);
}

TEST_F(GameManagerTest, ASecondManagerDestroysItself) {
    GameManager* first = Boot(1);
    Platform::Ref<Platform::GameObject> second(Platform::GameObject::Create("Second"));
    second->AddComponent<GameManager>();
    app->Step(2);
    EXPECT_EQ(GameManager::Instance(), first);
    // The reference goes empty once its object is destroyed, which is how the test sees that the
    // whole object went and not just the component.
    EXPECT_FALSE(second);
    EXPECT_EQ(LevelObjects(), 1);
}

TEST_F(GameManagerTest, AnEmptyLevelListLoadsNothing) {
    BootApp([](GameConfig&, GameAssets& a) { a.gameLevels.clear(); });
    auto* manager = Platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
    app->Step(3);
    EXPECT_EQ(manager->level(), nullptr);
    EXPECT_FALSE(manager->inLoading());
}

} // namespace
