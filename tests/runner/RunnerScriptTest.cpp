// The --script file played by the real game.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"

namespace {

namespace fs = std::filesystem;

class RunnerScript : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: other builds may run the same test at the same time.
        std::string pattern = (fs::temp_directory_path() / "sb-script-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Runs the game with `script` and fresh data; its standard error lands in `err`.
    int Run(const std::string& script, const std::string& args, const std::string& env = "") {
        std::ofstream(Path("script.txt")) << script;
        fs::remove_all(dir / "data");
        const std::string command = env + " " + SWITCHBACK_EXE + " --data-dir " + Path("data") + " --script " +
                                    Path("script.txt") + " " + args + " >/dev/null 2>" + Path("err.txt");
        const int status = std::system(command.c_str());
        err = Platform::Files::ReadText(Path("err.txt")).value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json RiderAfter(const std::string& script, int frames) {
        EXPECT_EQ(Run(script, "--headless --frames " + std::to_string(frames) + " --state-json " + Path("state.json")), 0)
            << err;
        const auto text = Platform::Files::ReadText(Path("state.json"));
        return text ? nlohmann::json::parse(*text)["game"] : nlohmann::json();
    }

    fs::path dir;
    std::string err;
};

TEST_F(RunnerScript, ATapStartsTheRideAndADragSteersTheRider) {
    // The first start's gift is claimed, then the menu's start button is tapped.
    const std::string script = "60 tap 540 479\n150 tap 540 340\n300 drag 540 900 900 900 0.5\n";
    nlohmann::json game = RiderAfter(script, 290);
    EXPECT_EQ(game["state"], "InGame");
    EXPECT_EQ(game["rider"]["sideOffset"], 0.0);
    game = RiderAfter(script, 350);
    EXPECT_GT(game["rider"]["sideOffset"].get<double>(), 0.3); // to the right
}

TEST_F(RunnerScript, ABadLineOrAHeadlessScreenshotExitsTwoNamingTheLine) {
    EXPECT_EQ(Run("# steer\n10 tap 540\n", "--headless --frames 20"), 2);
    EXPECT_NE(err.find("line 2: missing Y (tap X Y)"), std::string::npos) << err;
    EXPECT_EQ(Run("1 back\n3 screenshot shot.png\n", "--headless --frames 20"), 2);
    EXPECT_NE(err.find("line 2: screenshot needs the window"), std::string::npos) << err;
}

TEST_F(RunnerScript, ScreenshotLinesSaveTheWindowsPicture) {
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0";
    const std::string shots = "5 screenshot " + Path("a.png") + "\n8 screenshot " + Path("b.png") + "\n";
    const int code = Run(shots + "50 screenshot " + Path("late.png") + "\n", "--frames 12", offscreen);
    if (code == 1 && err.find("can't") != std::string::npos) GTEST_SKIP() << "no offscreen window: " << err;
    EXPECT_EQ(code, 1) << err; // the last one's frame never came
    EXPECT_NE(err.find("line 3: the run ended before frame 50; no screenshot"), std::string::npos) << err;
    for (const char* name : {"a.png", "b.png"}) {
        ASSERT_TRUE(fs::exists(dir / name)) << name << ": " << err;
        EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "late.png"));
}

} // namespace
