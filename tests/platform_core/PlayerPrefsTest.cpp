// When preferences reach the disk: throttled writes, and back-off while the folder fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

using namespace Platform;

namespace {
constexpr int kFramesPerSecond = 60;

struct PrefsWrites : ::testing::Test {
    std::filesystem::path root;
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("sb-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        Files::SetPersistentDataPath(root.string());
        PlayerPrefs::Reload();
        std::filesystem::remove_all(root);
    }
    void UseDataFolder(const std::filesystem::path& folder) {
        Files::SetPersistentDataPath(folder.string());
        PlayerPrefs::Reload();
    }
    // The frames (counted from 0) at which the file's content changed.
    static void Watch(HeadlessApp& app, int frames, std::vector<int>& writes, std::optional<std::string>& last,
                      int firstFrame, bool changeEveryFrame) {
        for (int f = firstFrame; f < firstFrame + frames; ++f) {
            if (changeEveryFrame) PlayerPrefs::SetInt("Volume", f);
            app.Step();
            auto now = Files::ReadText(PlayerPrefs::FilePath());
            if (now != last) writes.push_back(f);
            last = now;
        }
    }
};
} // namespace

TEST_F(PrefsWrites, ChangesReachTheDiskAtMostOnceASecond) {
    UseDataFolder(root / "data");
    HeadlessApp app;
    std::vector<int> writes;
    std::optional<std::string> last;
    // A slider dragged for three seconds: a new value every frame.
    Watch(app, 3 * kFramesPerSecond, writes, last, 0, true);
    ASSERT_FALSE(writes.empty());
    EXPECT_LE(writes.size(), 3u);
    EXPECT_GE(writes.front(), kFramesPerSecond - 1);
    for (size_t i = 1; i < writes.size(); ++i) EXPECT_GE(writes[i] - writes[i - 1], kFramesPerSecond - 1);

    // Once the changes stop, the last value is on disk within a second, and nothing more is written.
    writes.clear();
    Watch(app, 3 * kFramesPerSecond, writes, last, 3 * kFramesPerSecond, false);
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_FALSE(PlayerPrefs::dirty());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 3 * kFramesPerSecond - 1);
}

TEST_F(PrefsWrites, AFailingFolderBacksOffAndTheValueIsWrittenOnceItWorks) {
    // A plain file where the data folder should be: nothing can be written under it.
    const std::filesystem::path blocked = root / "blocked";
    std::ofstream(blocked) << "in the way";
    UseDataFolder(blocked);
    Log::Capture log;
    HeadlessApp app;
    for (int second = 0; second < 60; ++second) {
        PlayerPrefs::SetInt("Volume", second); // keeps changing while the writes fail
        app.Step(kFramesPerSecond);
    }
    EXPECT_EQ(log.lines().size(), 1u) << "one warning for the whole streak";
    EXPECT_TRUE(log.Contains("settings will be saved later"));
    EXPECT_GE(PlayerPrefs::failedWrites(), 2);
    EXPECT_LE(PlayerPrefs::failedWrites(), 8) << "retried far less often than every frame";

    std::filesystem::remove(blocked);
    ASSERT_TRUE(app.StepUntil([] { return Files::Exists(PlayerPrefs::FilePath()); }, 61 * kFramesPerSecond));
    EXPECT_EQ(PlayerPrefs::failedWrites(), 0);
    EXPECT_FALSE(PlayerPrefs::dirty());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 59);

    // The back-off is over: the next change is written a second later.
    PlayerPrefs::SetInt("Volume", 100);
    app.Step(kFramesPerSecond + 1);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 100);
}

TEST_F(PrefsWrites, SaveWritesAtOnceAndAFailureIsReported) {
    const std::filesystem::path blocked = root / "blocked";
    std::ofstream(blocked) << "in the way";
    UseDataFolder(blocked);
    Log::Capture log;
    PlayerPrefs::SetInt("Volume", 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.lines().size(), 1u);
    std::filesystem::remove(blocked);
    EXPECT_TRUE(PlayerPrefs::Save()); // quit and pause don't wait for the back-off
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 3);
}
