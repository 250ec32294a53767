#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Files.h"
#include <nlohmann/json.hpp>

#include "runner/Options.h"

using Runner::ParseOptions;

TEST(Options, GoodCommandLines) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--dt=0.02", "--seed", "9", "--now", "1700000000",
                           "--data-dir", "/tmp/d", "--seconds", "2.5"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_DOUBLE_EQ(r.options.dt, 0.02);
    EXPECT_EQ(r.options.seed, 9u);
    EXPECT_EQ(r.options.now, 1700000000);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.seconds, 2.5);
    EXPECT_EQ(r.options.botChoice, Runner::Options::BotChoice::Best);
    EXPECT_EQ(ParseOptions({"--autoplay", "--bot-choice", "worst"}).options.botChoice,
              Runner::Options::BotChoice::Worst);
}

TEST(Options, BadCommandLinesNameTheProblem) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "bad value '-3' for --frames"},
        {{"--frames", "12x"}, "bad value '12x' for --frames"},
        {{"--dt", "0"}, "bad value '0' for --dt"},
        {{"--dt", "nan"}, "bad value 'nan' for --dt"},
        {{"--now", "-1"}, "bad value '-1' for --now"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--autoplay", "--bot-choice", "Worst"}, "bad value 'Worst' for --bot-choice"},
        {{"--bot-choice=worst"}, "--bot-choice needs --autoplay"},
    };
    for (const auto& c : cases) {
        const auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

namespace {
int RunGame(const std::string& args) {
    const std::string command = std::string(SWITCHBACK_EXE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(Runner, HeadlessRunQuitsCleanlyAndReportsState) {
    const auto dir = std::filesystem::temp_directory_path() / "sb-runner-state";
    std::filesystem::create_directories(dir);
    const std::string state = (dir / "state.json").string();
    EXPECT_EQ(RunGame("--headless --frames 120 --data-dir " + dir.string() + " --state-json " + state), 0);
    const auto text = Platform::Files::ReadText(state);
    ASSERT_TRUE(text);
    const auto json = nlohmann::json::parse(*text);
    EXPECT_EQ(json["frameCount"], 120);
    EXPECT_NEAR(json["time"].get<double>(), 119.0 / 60.0, 1e-6);
    std::filesystem::remove_all(dir);
}

TEST(Runner, BadOptionExitsTwo) {
    EXPECT_EQ(RunGame("--no-such-option"), 2);
    EXPECT_EQ(RunGame("--frames abc"), 2);
    EXPECT_EQ(RunGame("--headless --frames 1 --scene NoSuchScene"), 2);
    EXPECT_EQ(RunGame("--headless --frames 1 --scene InitScene"), 2);  // it is the start-up itself
    EXPECT_EQ(RunGame("--help"), 0);
}
