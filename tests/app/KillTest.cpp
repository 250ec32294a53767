// A headless session killed (SIGKILL) at random moments keeps what it won: every level
// won at least a second before the kill is in the save, and the save is never damaged.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "app/Product.h"
#include "data/SaveFileFormat.h"
#include "data/SavedDatas.h"
#include "platform/core/Files.h"
#include "tests/data/TempDataFolder.h"

using namespace Brindo;

namespace {

constexpr int kBatches = 4;
constexpr int kKillsPerBatch = 5;
constexpr double kFrameSeconds = 0.05; // a coarse step, so levels are won quickly
constexpr double kSaveDelay = 1.0;     // a save is written a second after its request
// A kill comes after the session has logged 1 to 4 level events (starts and ends), a random
// while later: with or without a save pending, between levels or in one, whatever the
// machine's speed.
constexpr int kMostEventsBeforeKill = 4;
constexpr int kLongestDelayMs = 1500;

// What the session's log file says happened: level events with their unscaled time.
struct Session {
    double lastEventTime = -1.0; // the game ran at least this long before the kill
    std::vector<double> wins;
    int events = 0;
};

Session ReadLog(const std::string& path) {
    Session session;
    std::istringstream lines(Platform::Files::ReadText(path).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        int level = 0;
        char what[16] = {};
        double time = 0.0;
        if (std::sscanf(line.c_str(), "debug: Level %d %15s at %lf s", &level, what, &time) != 3) continue;
        session.lastEventTime = std::max(session.lastEventTime, time);
        ++session.events;
        if (std::string(what) == "won") session.wins.push_back(time);
    }
    return session;
}

// The saved count of won levels; a save that exists must decode.
int SavedWins(const std::string& path) {
    if (!Platform::Files::Exists(path)) return 0;
    SavedDatas record;
    const auto bytes = Platform::Files::ReadBytes(path);
    EXPECT_TRUE(bytes && SaveFileFormat::Decode(*bytes, record)) << "damaged save " << path;
    return record.totalLevelDoneCount;
}

class KilledSession : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(KilledSession, KeepsEveryLevelWonASecondBeforeTheKill) {
    std::mt19937 random(20240610u + unsigned(GetParam()));
    std::uniform_int_distribution<int> eventsBefore(1, kMostEventsBeforeKill);
    std::uniform_int_distribution<int> delayMs(0, kLongestDelayMs);
    int wonBeforeKills = 0, keptWins = 0, lostWins = 0;
    for (int kill = 0; kill < kKillsPerBatch; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        TempDataFolder folder;
        const std::string data = folder.File("d"), log = folder.File("log.txt");
        const int events = eventsBefore(random), ms = delayMs(random);
        {
            GameProcess game({"--headless", "--autoplay", "--dt", std::to_string(kFrameSeconds), "--seed",
                              std::to_string(random() % 1000), "--data-dir", data, "--log", log});
            ASSERT_TRUE(game.started());
            ASSERT_TRUE(WaitUntil([&] { return ReadLog(log).events >= events; }, 60.0));
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            game.Signal(SIGKILL);
            const auto status = game.Wait(10.0);
            ASSERT_TRUE(status && WIFSIGNALED(*status)) << "the session ended before the kill";
        }
        const Session session = ReadLog(log);
        const int saved = SavedWins(data + "/" + SavedDatas::FILENAME);
        int due = 0; // won at least a second (and a frame's slack) before the last event
        for (double won : session.wins)
            if (won + kSaveDelay + 2 * kFrameSeconds <= session.lastEventTime) ++due;
        EXPECT_GE(saved, due) << "killed " << ms << " ms after event " << events << ", " << session.wins.size()
                              << " wins logged";
        EXPECT_LE(saved, int(session.wins.size()));
        wonBeforeKills += due;
        keptWins += std::min(saved, due);
        lostWins += std::max(0, due - saved);

        // The next start finds the save whole, and the leftovers of the killed writer go.
        const auto status = GameProcess({"--headless", "--frames", "3", "--data-dir", data}).Wait(60.0);
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        EXPECT_GE(SavedWins(data + "/" + SavedDatas::FILENAME), saved);
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == SavedDatas::FILENAME || name == "prefs.json" || name == std::string(Product::kName) + ".lock") << name;
        }
    }
    std::printf("%d kills: %d wins due in the save, %d kept, %d lost\n", kKillsPerBatch, wonBeforeKills, keptWins,
                lostWins);
}

INSTANTIATE_TEST_SUITE_P(Batches, KilledSession, ::testing::Range(0, kBatches));
