/*
 * Checks the core services: atomic file writes, the preferences saved through them, random
 * numbers, the wall clock and log capture. The file and preference tests share a fixture that
 * points the process-wide data path at a folder of their own, and they call Reload so that the
 * values they check come from disk and not from memory. The remaining tests seed, set or capture
 * the static state they need before they look at it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"

using namespace Platform;

namespace {
struct TempDataDir : ::testing::Test {
    std::string dir;
    void SetUp() override {
        // The test's name is part of the folder name, so tests run side by side in separate
        // processes don't delete each other's files.
        dir = (std::filesystem::temp_directory_path() /
               ("sb-core-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                  .string();
        std::filesystem::remove_all(dir);
        Files::SetPersistentDataPath(dir);
        // Must follow the new path: it drops the values an earlier test left in memory.
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        // The flag is static, so leaving it set would make the writes of later tests fail.
        Files::simulateCrashBeforeRename = false;
        std::filesystem::remove_all(dir);
    }
};
} // namespace

TEST_F(TempDataDir, PreferencesSurviveARestart) {
    {
        HeadlessApp app;
        PlayerPrefs::SetInt("Sound", 1);
        PlayerPrefs::SetFloat("MusicVolume", 0.5f);
        PlayerPrefs::SetString("Name", "Rider");
        app.Step(); // written at the end of the frame
    }
    // The app is already destroyed here, so the values must have reached the file by the time its
    // scope closed.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Rider");
    EXPECT_EQ(PlayerPrefs::GetInt("Name", 7), 7); // wrong type reads the default
}

TEST_F(TempDataDir, InterruptedWriteLeavesTheLastGoodFile) {
    PlayerPrefs::SetInt("Coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("Coins", 20);
    Files::simulateCrashBeforeRename = true;
    EXPECT_FALSE(PlayerPrefs::Save());
    Files::simulateCrashBeforeRename = false;
    // Drops the unsaved 20 from memory; the failed save left 10 in the file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 10);
}

// The browser copies the data folder to lasting storage on this notification: it must come
// once per replaced file, and never for a write that didn't replace anything.
TEST_F(TempDataDir, ReplacedFilesAreAnnouncedAndFailedWritesAreNot) {
    std::vector<std::string> replaced;
    // Declared after the vector its lambda captures by reference, so it is destroyed first.
    const Subscription subscription = Files::onReplaced.Subscribe([&](const std::string& path) { replaced.push_back(path); });
    const std::string file = Files::Join(dir, "a/b.json");
    // Folder "a" doesn't exist yet: the write has to create it.
    ASSERT_TRUE(Files::WriteAtomic(file, "1"));
    Files::simulateCrashBeforeRename = true;
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(file, "2", &error));
    Files::simulateCrashBeforeRename = false;
    EXPECT_FALSE(Files::WriteAtomic(Files::Join(dir, "a/b.json/inside"), "3", &error)) << "a file is no folder";
    EXPECT_EQ(replaced, std::vector<std::string>{file});
    EXPECT_EQ(Files::ReadText(file), "1");
}

TEST_F(TempDataDir, DamagedPreferencesAreKeptAsideAndDefaultsUsed) {
    ASSERT_TRUE(Files::WriteAtomic(PlayerPrefs::FilePath(), "{not json"));
    Log::Capture log;
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 1);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_TRUE(Files::Exists(PlayerPrefs::FilePath() + ".bad"));
}

TEST(Random, RangesAndSeeds) {
    Random::InitState(42);
    bool sawMin = false, sawMaxMinus1 = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer overload leaves out its upper bound, so only 3 to 6 may appear, while the
        // float one may return either end. With four possible values, 2000 draws make it all but
        // certain that both 3 and 6 turn up.
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinus1 |= v == 6;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinus1);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    const uint32_t a = Random::NextUInt();
    Random::InitState(7);
    EXPECT_EQ(Random::NextUInt(), a);
    // Numbers drawn aside leave the sequence as it was once the state is put back.
    const Random::State kept = Random::state();
    const uint32_t next = Random::NextUInt();
    for (int i = 0; i < 10; ++i) Random::NextUInt();
    Random::state(kept);
    EXPECT_EQ(Random::NextUInt(), next);
}

TEST(WallClock, SetClockRunsWithRealTime) {
    HeadlessApp app(0.5);
    app.Step();
    WallClock::Set(1'700'000'000);
    // Four steps of 0.5 s move the set time on by 2 s.
    app.Step(4);
    EXPECT_EQ(WallClock::UtcNow(), 1'700'000'002);
    // Back on system time, which is already past the value set above.
    WallClock::Reset();
    EXPECT_GT(WallClock::UtcNow(), 1'700'000'000);
}

TEST(Log, CaptureCollectsLevels) {
    Log::Capture capture;
    Log::Info("GameConfig - OnRemoteSettingsUpdate()");
    Log::Warning("careful");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, Log::Level::Info);
    EXPECT_EQ(capture.lines()[1].level, Log::Level::Warning);
}
