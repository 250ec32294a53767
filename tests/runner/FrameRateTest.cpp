#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"

namespace fs = std::filesystem;

namespace {

// What the length of a frame can change most: six rows in quick succession and a jump that
// needs them all (level 14), and the top speeds over five jumps (level 30). scripts/soak plays
// every level at each of these rates.
const char* const kLevels[] = {"level_14", "level_30"};
constexpr int kLevelCount = int(std::size(kLevels));

// The best bot plays the levels at a frame rate; the ride's outcome must not depend on it.
class FrameRate : public ::testing::TestWithParam<int> {};

TEST_P(FrameRate, TheBestBotWinsTheJumpLevels) {
    const int fps = GetParam();
    char pattern[] = "/tmp/sb-framerate-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir(pattern);
    // The shipped configuration and level files, with a catalogue of these levels only.
    const fs::path shipped(Platform::Files::ResourcesPath());
    fs::create_directories(dir / "assets" / "levels");
    fs::copy(shipped / "config", dir / "assets" / "config");
    for (const char* level : kLevels) fs::copy(shipped / "levels" / (std::string(level) + ".json"), dir / "assets" / "levels");
    const fs::path assetsFile = dir / "assets" / "config" / "game_assets.json";
    auto assets = nlohmann::json::parse(std::ifstream(assetsFile));
    assets["gameLevels"] = kLevels;
    std::ofstream(assetsFile) << assets.dump(1);

    const std::string state = (dir / "state.json").string();
    const std::string command = "SWITCHBACK_ASSETS=" + (dir / "assets").string() + " " + SWITCHBACK_EXE +
                                " --headless --autoplay --bot-choice best --levels " + std::to_string(kLevelCount) + " --seconds 600 --dt " +
                                std::to_string(1.0 / fps) + " --data-dir " + (dir / "data").string() + " --state-json " +
                                state + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto text = Platform::Files::ReadText(state);
    ASSERT_TRUE(text);
    const auto json = nlohmann::json::parse(*text);
    EXPECT_EQ(json["saved"]["totalLevelDoneCount"], kLevelCount);
    EXPECT_EQ(json["saved"]["levelProgression"], kLevelCount) << "levels won at " << fps << " fps";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Fps, FrameRate, ::testing::Values(10, 20, 30, 60, 120));

} // namespace
