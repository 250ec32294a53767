/*
 * Runs ApplicationManager in a headless engine and checks its start, clock, saving, currencies,
 * network, culture, sound, scene and quit behaviour. A test installs the headless services it
 * wants to observe or steer before it creates the manager, because creation already uses them.
 * Create alone shows the state at creation, one step then runs the start and a second step the
 * launch check, while Boot goes through all of it. After that the tests step frames or pause the
 * engine, and read the results from the manager's static functions, from its events or, through
 * OnDisk, from the save file.
 */
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "AppFixture.h"
#include "data/PlayerPrefKey.h"
#include "data/SaveFileFormat.h"
#include "app/SceneNames.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/SceneManager.h"
#include "platform/services/HeadlessAnalytics.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/HeadlessLocale.h"
#include "platform/services/HeadlessMixerParameters.h"
#include "platform/services/HeadlessRatingPrompt.h"
#include "platform/services/HeadlessReachability.h"
#include "platform/services/HeadlessSocialSdk.h"
#include "platform/services/SystemLocale.h"

using namespace Brindo;
using namespace std::chrono;
using Platform::Files;
using Platform::Services;

namespace {

const uint32_t kNow = Stamp(2024y / June / 10, 8);

// Uses EXPECT because ASSERT can't be used in a function that returns a value. On a missing or
// unreadable file the test is marked failed but goes on with whatever the record then holds, so
// later mismatches may only be follow-ups.
SavedDatas OnDisk() {
    SavedDatas record;
    const auto bytes = Files::ReadBytes(SavedDatas::path());
    EXPECT_TRUE(bytes && SaveFileFormat::Decode(*bytes, record)) << "no readable save file";
    return record;
}

class ApplicationManagerTest : public AppFixture {
protected:
    // Sets the clock before the test body runs, so that no manager is created at the machine's own
    // time.
    ApplicationManagerTest() { SetNow(kNow); }
};

} // namespace

// Steps one frame at a time to pin down which work belongs to creation, to the start and to the
// launch check. Boot would hide those boundaries.
TEST_F(ApplicationManagerTest, StartsUpInOrder) {
    auto& analytics = Services::Install<Platform::HeadlessAnalytics>();
    auto& social = Services::Install<Platform::HeadlessSocialSdk>();
    auto& haptics = Services::Install<Platform::HeadlessHaptics>();
    auto& rating = Services::Install<Platform::HeadlessRatingPrompt>();
    // Has to be stored before the start, which reads the preference and hands it to the haptics
    // service.
    Platform::PlayerPrefs::SetInt(PlayerPrefKey::VibrationActive, 0);
    int clockUpdates = 0;
    auto subscription = ApplicationManager::onUTCTimeUpdated.Subscribe([&] { ++clockUpdates; });

    ApplicationManager* manager = Create();
    // Creation: services, singleton, culture, configuration.
    EXPECT_EQ(ApplicationManager::Instance(), manager);
    EXPECT_EQ(analytics.initializeCount, 1);
    EXPECT_EQ(social.initCount, 1);
    EXPECT_EQ(social.activateCount, 1);
    EXPECT_TRUE(ApplicationManager::config().isInitialized());
    EXPECT_EQ(ApplicationManager::applicationVersion(), "1.0");
    EXPECT_EQ(ApplicationManager::currentCulture().englishName, "English (Australia)");
    EXPECT_TRUE(manager->gameObject()->persistent());

    // Start: data loaded, haptics follow the preference; the launch check waits a frame.
    app->Step(1);
    EXPECT_FALSE(haptics.hapticsActive());
    EXPECT_EQ(ApplicationManager::datas().unlockableContentDataArray().size(), 3u);
    EXPECT_FALSE(ApplicationManager::utcInitialized());
    EXPECT_EQ(rating.initializeCount, 0);

    app->Step(1);
    EXPECT_EQ(rating.initializeCount, 1);
    EXPECT_EQ(rating.settings().minimumCustomEvents, 0);
    EXPECT_FLOAT_EQ(rating.settings().postponeCooldownHours, 8.0f);
    // This many hours is two minutes: 0.0333 * 3600 s = 120 s.
    EXPECT_FLOAT_EQ(rating.settings().delayAfterLaunchHours, 0.033333335f);
    EXPECT_EQ(ApplicationManager::datas().sessionCount(), 1u);
    EXPECT_EQ(Platform::Time::targetFrameRate(), 60);
    EXPECT_EQ(Platform::Time::vSyncCount(), 1);
    EXPECT_FLOAT_EQ(Platform::Time::fixedDeltaTime(), 1.0f / 60.0f);
    EXPECT_TRUE(ApplicationManager::utcInitialized());
    EXPECT_EQ(ApplicationManager::utcLaunchTime(), kNow);
    // Counted from before creation, so the launch check is the only step of the start that
    // announced the time.
    EXPECT_EQ(clockUpdates, 1);
}

TEST_F(ApplicationManagerTest, ItemTypesAreMatchedAtStart) {
    auto config = std::make_unique<GameConfig>();
    auto assets = GameAssets::LoadFile(Files::Resource("config/game_assets.json"));
    // Gives one item of the second group a type that differs from the one expected after the
    // start, which must put it back to TYPE2. The assets are changed before they are handed over,
    // as the move gives up ownership of them.
    assets->unlockableContentInfoArray[1].unlockableContentArray[2].unlockableContentType = UnlockableContentType::TYPE3;
    ApplicationManager::UseAuthoredData(std::move(config), std::move(assets));
    Boot();
    EXPECT_EQ(ApplicationManager::assets().unlockableContentInfoArray[1].unlockableContentArray[2].unlockableContentType,
              UnlockableContentType::TYPE2);
}

TEST_F(ApplicationManagerTest, ASecondManagerDestroysItself) {
    auto& analytics = Services::Install<Platform::HeadlessAnalytics>();
    ApplicationManager* first = Boot();
    // A Ref tests false once its object is destroyed, so it can be checked after the frame where a
    // raw pointer would dangle. The unchanged analytics and session counts show that the second
    // manager did not repeat the start-up work.
    Platform::Ref<ApplicationManager> second(Create());
    app->Step(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ApplicationManager::Instance(), first);
    EXPECT_EQ(analytics.initializeCount, 1);
    EXPECT_EQ(ApplicationManager::datas().sessionCount(), 1u);
}

struct LaunchCase {
    const char* name;
    std::optional<SavedDatas> saved; // nullopt: no save file
    uint32_t now;
    uint32_t consecutiveDays;
    bool newDay;
    seconds sinceQuit;
};

// Lets a failing case print its name; without it GoogleTest would dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LaunchCase& c) { return out << c.name; }

// A save from an earlier run. The first launch date is the same in each, so a case that wrongly
// took the launch for a first one would show a different date.
SavedDatas Launched(uint32_t lastLaunch, uint32_t lastQuit, uint32_t consecutive) {
    SavedDatas saved;
    saved.lastApplicationLaunchTime = lastLaunch;
    saved.lastApplicationQuitTime = lastQuit;
    saved.firstApplicationLaunchTime = Stamp(2023y / January / 5);
    saved.consecutiveDaysLaunches = consecutive;
    return saved;
}

// Leaves the clock to the test body, since each case brings its own time.
class LaunchCheck : public AppFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchCheck, CountsDaysAndSpans) {
    const LaunchCase& c = GetParam();
    if (c.saved) {
        // Written before Boot, which loads it. A failed write ends the test here, as the case
        // would otherwise run as a first launch.
        ASSERT_TRUE(SavedDatas::SaveDatas(*c.saved));
    }
    SetNow(c.now);
    Boot();
    GameDatas& d = ApplicationManager::datas();
    EXPECT_EQ(d.consecutiveDaysLaunches(), c.consecutiveDays);
    EXPECT_EQ(ApplicationManager::newDay(), c.newDay);
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit(), c.sinceQuit);
    // After a start this still holds the previous launch, not the current one: in next_day it
    // stays at 9 June 20:00 although the game starts on 10 June 08:00. Without a save it is 0.
    EXPECT_EQ(d.lastApplicationLaunchTime(), c.saved ? c.saved->lastApplicationLaunchTime : 0u);
    const uint32_t first = c.saved ? c.saved->firstApplicationLaunchTime : c.now;
    EXPECT_EQ(d.firstApplicationLaunchTime(), first);
    // Widened to a signed 64-bit value first, so the subtraction can't wrap as it would in 32
    // unsigned bits.
    EXPECT_EQ(ApplicationManager::timeSinceFirstLaunch(), seconds(int64_t(c.now) - first));
}

// The expected values follow the day of the year, not the full date. 9 to 10 June 2024 is day 161
// to 162, so 3 becomes 4; 8 to 10 June skips a day, so the count restarts at 1. From 31 December
// to 1 January the day goes from 366 to 1: a new day, but the count stays at 3. 10 June 2023 and 9
// June 2024 are both day 161, so no new day is seen. A first launch compares with time 0, which is
// 1 January 1970, hence the 0 and false on 1 January.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchCheck,
    ::testing::Values(
        LaunchCase{"first_launch", std::nullopt, Stamp(2024y / June / 10, 8), 1, true, seconds(0)},
        LaunchCase{"first_launch_on_1_january", std::nullopt, Stamp(2025y / January / 1, 10), 0, false, seconds(0)},
        LaunchCase{"next_day", Launched(Stamp(2024y / June / 9, 20), Stamp(2024y / June / 9, 22), 3),
                   Stamp(2024y / June / 10, 8), 4, true, hours(10)},
        LaunchCase{"two_days_later", Launched(Stamp(2024y / June / 8, 20), Stamp(2024y / June / 8, 22), 3),
                   Stamp(2024y / June / 10, 8), 1, true, hours(34)},
        LaunchCase{"same_day", Launched(Stamp(2024y / June / 10, 7), Stamp(2024y / June / 10, 7, 30), 3),
                   Stamp(2024y / June / 10, 8), 3, false, minutes(30)},
        LaunchCase{"1_january_after_31_december", Launched(Stamp(2024y / December / 31, 20), Stamp(2024y / December / 31, 21), 3),
                   Stamp(2025y / January / 1, 9), 3, true, hours(12)},
        LaunchCase{"next_day_with_the_count_at_its_limit",
                   Launched(Stamp(2024y / June / 9, 20), Stamp(2024y / June / 9, 22), 4294967295u),
                   Stamp(2024y / June / 10, 8), 4294967295u, true, hours(10)},
        LaunchCase{"same_day_of_a_later_year", Launched(Stamp(2023y / June / 10, 12), Stamp(2023y / June / 10, 12), 3),
                   Stamp(2024y / June / 9, 12), 3, false, hours(24 * 365)}));

TEST_F(ApplicationManagerTest, PauseBeforeTheClockSavesWithoutAQuitTime) {
    Create();
    app->Step(1); // started, launch check not yet run
    ApplicationManager::AddSoftCurrency(5);
    // Pausing writes at once, without waiting for the one-second countdown that the currency
    // change started. No time is known yet, so the quit time stays 0.
    app->engine().SetApplicationPaused(true);
    EXPECT_TRUE(log.Contains("OnApplicationPause : True"));
    EXPECT_EQ(OnDisk().softCurrency, 5u);
    EXPECT_EQ(OnDisk().lastApplicationQuitTime, 0u);

    // Coming back before the clock ran does the launch check.
    app->engine().SetApplicationPaused(false);
    EXPECT_TRUE(log.Contains("OnApplicationPause : False"));
    EXPECT_TRUE(ApplicationManager::utcInitialized());
    EXPECT_EQ(ApplicationManager::datas().lastApplicationLaunchTime(), 0u);
}

TEST_F(ApplicationManagerTest, PauseRecordsTheQuitTimeAndResumeChecksTheClock) {
    Boot();
    app->StepSeconds(3.0);
    const uint32_t pausedAt = ApplicationManager::utcTime();
    // The frames spent in Boot don't add up to a whole second, so only the three stepped seconds
    // show.
    EXPECT_EQ(pausedAt, kNow + 3);
    app->engine().SetApplicationPaused(true);
    EXPECT_EQ(OnDisk().lastApplicationQuitTime, pausedAt);

    int clockUpdates = 0;
    auto subscription = ApplicationManager::onUTCTimeUpdated.Subscribe([&] { ++clockUpdates; });
    // Moves the clock without running a frame, so the resume alone has to notice the 90 seconds.
    app->clock().Advance(90.0); // in the background
    app->engine().SetApplicationPaused(false);
    EXPECT_EQ(clockUpdates, 1);
    // Unlike after a start, a resume moves the last launch time to the present, while
    // utcLaunchTime keeps the time of the start.
    EXPECT_EQ(ApplicationManager::datas().lastApplicationLaunchTime(), Platform::WallClock::UtcNow());
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit(), seconds(Platform::WallClock::UtcNow() - pausedAt));
    EXPECT_EQ(ApplicationManager::utcLaunchTime(), kNow);
    EXPECT_TRUE(ApplicationManager::newDay()); // set by the first launch, never cleared
}

TEST_F(ApplicationManagerTest, ChangesWithinASecondSaveOnceASecondAfterTheLast) {
    Boot();
    app->Step(1);
    // Saves what the boot changed and then removes the file, so a file that appears later can only
    // come from the changes below.
    ApplicationManager::datas().SaveDatas();
    Files::Remove(SavedDatas::path());
    Platform::Time::timeScale(0.1f); // the countdown runs in unscaled time

    ApplicationManager::AddSoftCurrency(10);
    app->StepSeconds(0.4);
    ApplicationManager::AddSoftCurrency(10);
    app->StepSeconds(0.4);
    ApplicationManager::RemoveSoftCurrency(5);
    // Each change restarts the countdown. The changes come at 0, 0.4 and 0.8 s, so the save is due
    // at 1.8 s: nothing is there at 1.7 s, and the file exists at 1.85 s. Counting from the first
    // change would have saved at 1.0 s.
    app->StepSeconds(0.9);
    EXPECT_FALSE(Files::Exists(SavedDatas::path()));
    app->StepSeconds(0.15);
    ASSERT_TRUE(Files::Exists(SavedDatas::path()));
    EXPECT_EQ(OnDisk().softCurrency, 15u);

    Files::Remove(SavedDatas::path());
    // With no further change nothing is pending, so the removed file must not come back.
    app->StepSeconds(3.0);
    EXPECT_FALSE(Files::Exists(SavedDatas::path()));
}

TEST_F(ApplicationManagerTest, CurrenciesNotifyTheNewBalanceAndStopAtZero) {
    Boot();
    std::vector<uint64_t> soft, hard;
    auto s = ApplicationManager::onSoftChange.Subscribe([&](uint64_t v) { soft.push_back(v); });
    auto h = ApplicationManager::onHardChange.Subscribe([&](uint64_t v) { hard.push_back(v); });

    ApplicationManager::AddSoftCurrency(100);
    ApplicationManager::RemoveSoftCurrency(30);
    ApplicationManager::RemoveSoftCurrency(500);
    ApplicationManager::AddHardCurrency(7);
    ApplicationManager::RemoveHardCurrency(8);
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    // The hard balance is 0 here, so this lands exactly one below the limit. Adding 5 more would
    // wrap round to 3 in plain unsigned arithmetic; the expected result is the limit itself.
    ApplicationManager::AddHardCurrency(kMax - 1);
    ApplicationManager::AddHardCurrency(5); // the balance stops at the largest
    EXPECT_EQ(soft, (std::vector<uint64_t>{100, 70, 0}));
    EXPECT_EQ(hard, (std::vector<uint64_t>{7, 0, kMax - 1, kMax}));
    // Still the full second, because no frame has run since the last change.
    EXPECT_FLOAT_EQ(ApplicationManager::timeBeforeSave(), 1.0f);
    EXPECT_TRUE(ApplicationManager::datas().dirty());
}

TEST_F(ApplicationManagerTest, RewardOffersFollowTheNetwork) {
    auto& network = Services::Install<Platform::HeadlessReachability>();
    std::vector<bool> changes;
    auto subscription = ApplicationManager::onRewardedVideoAvailabilityChange.Subscribe([&](bool v) { changes.push_back(v); });

    Create(true);
    EXPECT_EQ(changes, (std::vector<bool>{true})); // the first check runs at creation
    EXPECT_TRUE(ApplicationManager::canWatchRewardedVideo());
    app->StepSeconds(2.0);
    // Two more seconds with the same network add no entry: only a change is announced.
    EXPECT_EQ(changes.size(), 1u);

    network.reachability = Platform::NetworkReachability::NotReachable;
    app->StepSeconds(1.0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
}

TEST_F(ApplicationManagerTest, RewardOffersStayOffUnlessAuthored) {
    std::vector<bool> changes;
    auto subscription = ApplicationManager::onRewardedVideoAvailabilityChange.Subscribe([&](bool v) { changes.push_back(v); });
    Boot(false);
    app->StepSeconds(2.0);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
    // The flag passed to Boot turns off the offers, but ads as such still count as enabled.
    EXPECT_FALSE(ApplicationManager::canWatchInterstitial());
    EXPECT_TRUE(ApplicationManager::isAdsEnabled());
}

TEST_F(ApplicationManagerTest, NetworkPollRunsOnlyWhenStarted) {
    auto& network = Services::Install<Platform::HeadlessReachability>();
    std::vector<bool> changes;
    auto subscription = ApplicationManager::onNetworkReachabilityChange.Subscribe([&](bool v) { changes.push_back(v); });
    ApplicationManager* manager = Boot();
    app->StepSeconds(2.0);
    EXPECT_TRUE(changes.empty());

    manager->StartCoroutine(manager->CheckNetworkReachability());
    network.reachability = Platform::NetworkReachability::ReachableViaCarrierDataNetwork;
    // No frame has run since the coroutine was started, so its first reading was announced within
    // StartCoroutine itself. The next one needs time to pass.
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    network.reachability = Platform::NetworkReachability::NotReachable;
    app->StepSeconds(1.0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationManagerTest, CultureFollowsTheSystemLanguage) {
    auto& locale = Services::Install<Platform::HeadlessLocale>();
    for (const auto& [language, culture] : std::vector<std::pair<std::string, std::string>>{
             {"French", "fr-CA"}, {"German", "de-AT"}, {"Chinese", "zh-CN"}, {"English", "en-AU"},
             {"SerboCroatian", "en-AU"}, {"Unknown", "en-AU"}}) {
        locale.language = language;
        // The old engine must be gone before the new one is built. Assigning alone would construct
        // the new one first, with both alive for a moment. The installed locale service outlives
        // both, so changing its language is enough. Languages without a listed culture end up with
        // en-AU.
        app.reset();
        app = std::make_unique<Platform::HeadlessApp>();
        Create();
        EXPECT_EQ(ApplicationManager::currentCulture().name, culture) << language;
        app.reset();
        EXPECT_FALSE(ApplicationManager::isInitialized());
    }
}

TEST_F(ApplicationManagerTest, CultureIsTheSystemsOwnWhenListed) {
    for (const auto& [choice, culture] : std::vector<std::pair<Platform::SystemLocaleChoice, std::string>>{
             {{"German", "de-CH"}, "de-CH"}, {{"Spanish", "es-MX"}, "es-MX"}, {{"German", ""}, "de-AT"},
             {{"German", "xx-XX"}, "de-AT"}}) {
        // The choice is fixed when the service is installed, so each pass installs a new one. A
        // listed culture name wins over the language's default: German with de-CH gives de-CH, but
        // with an empty or unlisted name it falls back to de-AT.
        Services::Install<Platform::SystemLocale>(choice);
        app.reset();
        app = std::make_unique<Platform::HeadlessApp>();
        Create();
        EXPECT_EQ(ApplicationManager::currentCulture().name, culture) << choice.cultureName;
        app.reset();
    }
}

TEST_F(ApplicationManagerTest, MuteAndUnmuteTheMaster) {
    auto& mixer = Services::Install<Platform::HeadlessMixerParameters>();
    Boot();
    // Starts at a value that is neither the muted nor the unmuted level, so a read that wrote
    // nothing would be noticed.
    float master = 1.0f;
    ApplicationManager::MuteSound();
    ASSERT_TRUE(mixer.GetFloat("Master", master));
    EXPECT_FLOAT_EQ(master, -80.0f);
    ApplicationManager::UnMuteSound();
    mixer.GetFloat("Master", master);
    EXPECT_FLOAT_EQ(master, 0.0f);
    ApplicationManager::datas().isSoundActive(false);
    // With the sound switched off in the player's data, unmuting has to leave the master at the
    // muted level.
    ApplicationManager::UnMuteSound();
    mixer.GetFloat("Master", master);
    EXPECT_FLOAT_EQ(master, -80.0f);
}

TEST_F(ApplicationManagerTest, LoadingAScenRequestsASaveAndKeepsTheManager) {
    Platform::SceneManager::Register(std::string(SceneNames::kMainScene), 1, [] { Platform::GameObject::Create("Level"); });
    ApplicationManager* manager = Boot();
    ApplicationManager::LoadScene(Scene::ASceneManager::Scene::MainScene);
    // Checked before the step, since a frame would count the delay down. The scene itself is only
    // changed in that frame.
    EXPECT_FLOAT_EQ(ApplicationManager::timeBeforeSave(), 1.0f);
    app->Step(1);
    EXPECT_EQ(ApplicationManager::currentScene(), SceneNames::kMainScene);
    EXPECT_EQ(ApplicationManager::Instance(), manager);
    EXPECT_NE(Platform::GameObject::Find("Level"), nullptr);
}

TEST_F(ApplicationManagerTest, QuitAndDestructionSave) {
    Boot();
    app->StepSeconds(2.0);
    ApplicationManager::Quit();
    EXPECT_TRUE(Platform::Application::isQuitting());
    // Taken while the manager still exists; the shutdown below destroys it and must save this same
    // time. The snapshot can still be read afterwards.
    const uint32_t quitAt = ApplicationManager::utcTime();
    app->engine().Shutdown();
    const SavedDatas saved = OnDisk();
    EXPECT_EQ(saved.lastApplicationQuitTime, quitAt);
    EXPECT_EQ(saved.sessionCount, 1u);
    EXPECT_EQ(saved.firstApplicationLaunchTime, kNow);
    EXPECT_FALSE(ApplicationManager::isInitialized());
    EXPECT_EQ(ApplicationManager::StateSnapshot()["saved"]["lastApplicationQuitTime"], quitAt);
}

TEST_F(ApplicationManagerTest, BadAuthoredDataQuitsWithTheFieldNamed) {
    const std::string resources = folder.File("assets");
    std::filesystem::create_directories(resources + "/config");
    std::filesystem::copy_file(Files::Resource("config/game_assets.json"), resources + "/config/game_assets.json");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Create reads it. Only the configuration is malformed, with a number where an object belongs;
    // the assets beside it are a good copy.
    std::ofstream(resources + "/config/game_config.json") << "{\"application\": 3}";
    const std::string previous = Files::ResourcesPath();
    Files::SetResourcesPath(resources);
    Create();
    // The path is shared by the whole process, so it is put back before the first check.
    Files::SetResourcesPath(previous);
    EXPECT_FALSE(ApplicationManager::isInitialized());
    EXPECT_TRUE(Platform::Application::isQuitting());
    EXPECT_TRUE(log.Contains(resources + "/config/game_config.json: application: expected an object"));
    // The refused manager's object is looked for only after a frame has run, which gives its
    // destruction time to finish.
    app->Step(1);
    EXPECT_EQ(Platform::GameObject::Find("ApplicationManager"), nullptr);
}
