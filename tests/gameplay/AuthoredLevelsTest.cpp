/*
 * Holds the shipped levels to LevelChecker's verdict, then plays them in the main scene with the
 * bot and compares the two. The catalogue supplies level names in play order, and the resource
 * paths built from them feed both the checker and the played rides. In the ride test the checker's
 * report is the expected value, so outcome, speed, time, coins and keys must agree within small
 * tolerances. Two more tests pin the checker itself: a hand-written jump at and just below its
 * required speed, and its hitbox constants against the rider template.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "app/SceneNames.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/bot/AutoPlayer.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/LevelChecker.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelLoader.h"
#include "gameplay/track/LevelRide.h"
#include "gameplay/track/LevelRoutes.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"
#include "scenes/RiderTemplate.h"
#include "scenes/Scenes.h"
#include "tests/support/PlayedLevels.h"

using namespace Brindo;

namespace {

// Reads the catalogue without a booted app. LevelNumbers depends on that, because GoogleTest
// evaluates the suite's parameters before a fixture exists.
std::vector<std::string> CatalogueLevels() {
    return GameAssets::LoadFile(Platform::Files::Resource(std::string("config/") + GameAssets::FILENAME))->levels();
}

// The catalogue's levels in play order, as files.
std::vector<std::string> LevelFiles() {
    // Entry i here is catalogue entry i; the ride test uses that to find a level's file from its
    // number.
    std::vector<std::string> files;
    for (const std::string& name : CatalogueLevels())
        files.push_back(Platform::Files::Resource("levels/" + name + ".json"));
    return files;
}

TEST(AuthoredLevelsTest, TheCatalogueListsEveryLevelFileOnce) {
    std::vector<std::string> listed = CatalogueLevels(), found;
    for (const auto& entry : std::filesystem::directory_iterator(Platform::Files::Resource("levels")))
        if (entry.path().extension() == ".json") found.push_back(entry.path().stem().string());
    // Sorting drops play order from the comparison and brings duplicates side by side, which
    // adjacent_find needs. The final equality then fails both for a listed level without a file
    // and for a file that isn't listed.
    std::sort(listed.begin(), listed.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "a level listed twice";
    EXPECT_EQ(listed, found);
}

TEST(AuthoredLevelsTest, EveryLevelPassesTheChecker) {
    for (const std::string& file : LevelFiles()) {
        // The ride test passes the same 15.0f, so a level is judged here by the same report that
        // its played ride is compared with.
        const LevelChecker::Report report = LevelChecker::CheckFile(file, 15.0f);
        EXPECT_TRUE(report.ok()) << LevelChecker::Describe(report);
        EXPECT_EQ(report.best.outcome, LevelRide::Outcome::Won) << report.name;
        if (report.hasSwitch) {
            EXPECT_NE(report.worst.outcome, LevelRide::Outcome::Won) << report.name;
        }
        EXPECT_GT(report.routes.minSpeed, 0.0f) << report.name;
    }
}

// A jump over a gap needing 40: road "a" ramps up to its lip, the air path "air" starts on
// it and lands on "b" (the terminus).
std::string Jump(float required, bool overlapGate = false) {
    // The comma belongs to the gate fragment, since it follows the landingTriggers entry and is
    // wanted only when a gates entry comes after it.
    const std::string gate = overlapGate ? R"(, "gates": [{"road": "b", "at": 1.5, "type": "Addition", "gain": 5}])" : "";
    // Road "a" ends at z = 30 and "b" begins at z = 42, while the air path runs from 24 to 48. It
    // therefore shares a stretch with both roads, and the optional gate near the start of "b" lies
    // in the second one.
    return R"({
  "firstRoad": "a",
  "roads": [
    {"name": "a", "points": [[0, 0, 0], [0, 0, 20], [0, 0, 30]]},
    {"name": "air", "surface": false, "points": [[0, 0, 24], [0, 0, 30], [0, 1.5, 36], [0, 0, 42], [0, 0, 48]]},
    {"name": "b", "terminus": true, "points": [[0, 0, 42], [0, 0, 60], [0, 0, 90]]}
  ],
  "switches": [
    {"road": "a", "at": 28, "to": "air", "requiredSpeed": )" +
           std::to_string(required) + R"(, "point": {"road": "air", "at": 2.3}, "crashPoint": {"road": "air", "at": 6.5}},
    {"road": "air", "at": 21, "to": "b", "point": {"road": "b", "at": 1}}
  ],
  "landingTriggers": [{"road": "air", "at": 18.5}])" +
           gate + R"(,
  "cameras": {"start": {"follow": "rider"}, "ride": {"follow": "rider"}, "finisher": {"follow": "rider"},
              "won": {"follow": "rider"}, "failed": {"follow": "rider"}, "closeUp": {"follow": "rider"},
              "captures": [{"follow": "rider"}, {"follow": "rider"}]}
})";
}

TEST(AuthoredLevelsTest, TheCheckersRideJumpsAtTheRequiredSpeedAndSeesOverlaps) {
    // The required speed is inclusive: 40 against 40 wins, while 39.9 below crashes.
    const LevelChecker::Report fast = LevelChecker::CheckText("jump.json", Jump(40), 40.0f);
    EXPECT_EQ(fast.best.outcome, LevelRide::Outcome::Won) << LevelChecker::Describe(fast, true);
    EXPECT_EQ(fast.best.jumps, 1);
    // Both changes of path count as switches, "a" to "air" and "air" to "b", but the landing isn't
    // a second jump.
    EXPECT_EQ(fast.best.switches, 2);
    const LevelChecker::Report slow = LevelChecker::CheckText("jump.json", Jump(40), 39.9f);
    EXPECT_EQ(slow.best.outcome, LevelRide::Outcome::Crashed) << LevelChecker::Describe(slow, true);
    // A gate where the air path runs over road "b" counts for riders on both.
    const LevelChecker::Report overlap = LevelChecker::CheckText("jump.json", Jump(40, true), 40.0f);
    // Stops the test before overlaps[0] would index an empty list.
    ASSERT_FALSE(overlap.routes.overlaps.empty());
    EXPECT_NE(overlap.routes.overlaps[0].find("can also be touched from road \"air\""), std::string::npos);
}

TEST(AuthoredLevelsTest, TheCheckersHitboxIsTheRiders) {
    Platform::HeadlessApp app;
    RiderTemplate::Register();
    Platform::GameObject* rider = Platform::Templates::Instantiate(RiderTemplate::kName);
    ASSERT_NE(rider, nullptr);
    Platform::Transform* hitbox = rider->transform()->Find(RiderTemplate::kHitbox);
    ASSERT_NE(hitbox, nullptr);
    auto* box = hitbox->gameObject()->GetComponent<Platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The checker's box comes from constants, not from the template, so a resized rider hitbox has
    // to be changed in both places. The comparison is exact, with no tolerance.
    EXPECT_EQ(box->center(), LevelGeometry::kHitboxCenter);
    EXPECT_EQ(box->size(), LevelGeometry::kHitboxSize);
    // An offset on the hitbox object would move the box while center() still matched the constant.
    EXPECT_EQ(hitbox->localPosition(), glm::vec3(0.0f));
}

// The real game: the main scene, the level built from its file and the real rider, played by
// the runner's bot through real pointer events. Each test plays one level (those of
// PlayedLevels; every level under scripts/soak).
class AuthoredLevelRideTest : public GameplayFixture, public ::testing::WithParamInterface<int> {
protected:
    struct Ride {
        bool won = false;
        bool crashed = false;
        bool finisher = false;
        float seconds = 0.0f;
        float topSpeed = 0.0f;
        int coins = 0, keys = 0; // as the level counts them
    };

    void SetUp() override {
        // Comes before BootApp so that a skipped level costs no scene load; GoogleTest doesn't run
        // the body after a skip in SetUp.
        if (!PlayedLevels::Plays(GetParam(), PlayedLevels::kRides)) GTEST_SKIP() << "played by scripts/soak";
        for (const std::string& file : LevelFiles()) names.push_back(LevelLoader::Stem(file));
        // Level numbers start at 1, so a number equal to the size is the last valid one.
        ASSERT_LE(GetParam(), int(names.size()));
        // Gives the game the catalogue's order, which lets Play use the same index for
        // LoadLevelWithIndex and for names.
        BootApp([this](GameConfig&, GameAssets& a) { a.gameLevels = names; });
        RegisterScenes();
        ASSERT_TRUE(Platform::SceneManager::LoadScene(Brindo::SceneNames::kMainScene));
        app->Step(4);
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // Rides the level at a zero-based index once and returns what was measured. It waits for an
    // idle menu first and goes back to one at the end, so a Worst ride can follow a Best ride in
    // the same scene. The bot is installed per call because the choice is fixed when it is
    // installed.
    Ride Play(int index, AutoPlayer::Choice choice) {
        // The screens after each ending load a level of their own: let them, then ours.
        app->StepUntil([this] { return manager->gameState() == GameManager::GameState::InMenu && !manager->inLoading(); },
                       60 * 10);
        app->Step(2);
        manager->LoadLevelWithIndex(index);
        app->Step(3);
        EXPECT_EQ(manager->level()->gameObject()->name(), names[size_t(index)]);
        // The rider belongs to the level, so it is fetched after the load and anew for each ride.
        PlayerController* rider = manager->level()->player.get();
        AutoPlayer::Paths paths;
        paths.loss = AutoPlayer::Paths::Loss::Decline;
        AutoPlayer* bot = AutoPlayer::Install(true, 0, choice, paths); // it presses to start
        Ride ride;
        float started = -1.0f;
        // Gives up after 9000 frames, 150 seconds at 60 frames a second. A ride that runs out of
        // time has neither won nor crashed, so the caller's expectations fail instead of the loop
        // hanging.
        for (int frame = 0; frame < 60 * 150 && manager->gameState() != GameManager::GameState::EndGame && !rider->crashed();
             ++frame) {
            // The clock starts on the first frame the rider moves, leaving out the wait for the
            // bot's press. With a start at 2.0 and an end at 30.5 the ride took 28.5 seconds.
            if (started < 0.0f && rider->speed() > 0.0f) started = Platform::Time::time();
            ride.topSpeed = std::max(ride.topSpeed, rider->speed());
            // Latched, because the state has moved on from InFinisher by the time the loop ends on
            // EndGame.
            ride.finisher = ride.finisher || manager->gameState() == GameManager::GameState::InFinisher;
            app->Step(1);
        }
        ride.crashed = rider->crashed();
        ride.won = manager->gameState() == GameManager::GameState::EndGame && !ride.crashed;
        ride.seconds = Platform::Time::time() - started;
        // Read before the end screens, after which manager->level() is a different level.
        ride.coins = manager->level()->softCurrencyCollected;
        ride.keys = manager->level()->keyCollected;
        // Through the level's end screens back to the menu.
        app->StepUntil([this] { return manager->gameState() == GameManager::GameState::InMenu && !manager->inLoading(); },
                       60 * 30);
        // Destroyed only after the wait for the menu, so the bot is still present during the end
        // screens.
        Platform::Object::Destroy(bot->gameObject());
        return ride;
    }

    std::vector<std::string> names;
    GameManager* manager = nullptr;
};

TEST_P(AuthoredLevelRideTest, TheRealRiderDoesWhatTheCheckerSays) {
    const int i = GetParam() - 1;
    const LevelChecker::Report report = LevelChecker::CheckFile(LevelFiles()[size_t(i)], 15.0f);
    const Ride best = Play(i, AutoPlayer::Choice::Best);
    EXPECT_TRUE(best.won);
    EXPECT_TRUE(best.finisher);
    EXPECT_NEAR(best.topSpeed, report.best.topSpeed, 0.01f);
    EXPECT_NEAR(best.seconds, report.best.gameSeconds, 0.2f);
    // The report counts pickups and the level counts currency: 10 coins at a gain of 5 must show
    // as 50. Keys are compared one to one.
    EXPECT_EQ(best.coins, report.best.coins * config().meta.softGainPerCollectible);
    EXPECT_EQ(best.keys, report.best.keys);
    if (report.hasSwitch) {
        const Ride worst = Play(i, AutoPlayer::Choice::Worst);
        // Stricter than the checker test, which accepts any outcome but Won for the worst choices.
        EXPECT_TRUE(worst.crashed);
        EXPECT_NEAR(worst.seconds, report.worst.gameSeconds, 0.2f);
    }
}

std::vector<int> LevelNumbers() {
    // Numbers from 1, so three levels give 1, 2, 3; the fixture and the name generator subtract 1
    // again.
    std::vector<int> numbers(CatalogueLevels().size());
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = int(i) + 1;
    return numbers;
}

// Names each case after its level, so parameter 3 takes catalogue entry 2. GoogleTest accepts only
// unique names of letters, digits and underscores here, which binds the catalogue's level names
// too.
INSTANTIATE_TEST_SUITE_P(Levels, AuthoredLevelRideTest, ::testing::ValuesIn(LevelNumbers()),
                         [](const ::testing::TestParamInfo<int>& info) { return CatalogueLevels()[size_t(info.param - 1)]; });

} // namespace
