#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 12;

// The best bot plays every level at a frame rate; the ride's outcome must not depend on it.
class FrameRate : public ::testing::TestWithParam<int> {};

TEST_P(FrameRate, TheBestBotWinsEveryLevel) {
    const int fps = GetParam();
    char pattern[] = "/tmp/sb-framerate-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir(pattern);
    const std::string state = (dir / "state.json").string();
    const std::string command = std::string(SWITCHBACK_EXE) + " --headless --autoplay --levels " + std::to_string(kLevels) +
                                " --seconds 1500 --dt " + std::to_string(1.0 / fps) + " --data-dir " + (dir / "data").string() +
                                " --state-json " + state + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto text = Platform::Files::ReadText(state);
    ASSERT_TRUE(text);
    const auto json = nlohmann::json::parse(*text);
    EXPECT_EQ(json["saved"]["totalLevelDoneCount"], kLevels);
    EXPECT_EQ(json["saved"]["levelProgression"], kLevels) << "levels won at " << fps << " fps";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Fps, FrameRate, ::testing::Values(10, 20, 30, 60, 120));

} // namespace
