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

    // Runs the game with `script` and fresh data (or the last run's); its standard error
    // lands in `err`.
    int Run(const std::string& script, const std::string& args, const std::string& env = "", bool freshData = true) {
        std::ofstream(Path("script.txt")) << script;
        if (freshData) fs::remove_all(dir / "data");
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

// The shown button of that name in a state report; null when none.
nlohmann::json ShownButton(const nlohmann::json& state, const std::string& name) {
    for (const nlohmann::json& button : state["ui"]["buttons"])
        if (button["name"] == name) return button;
    return nullptr;
}

TEST_F(RunnerScript, ANameTypedInTheSettingsAndVibrationOffSurviveARestart) {
    // Where the state report puts the buttons: the gift's claim, the menu's settings, then
    // the popup's name and vibration switch.
    const std::string settings = "tap 970 620\n";
    const std::string script = "100 tap 540 479\n180 " + settings + "240 tap 540 1162\n250 type bob\n"
                               "260 edit return\n280 tap 540 940\n";
    const std::string args = "--headless --now 1700000000 --state-json " + Path("state.json") + " --frames ";
    const auto state = [this] { return nlohmann::json::parse(Platform::Files::ReadText(Path("state.json")).value_or("{}")); };
    ASSERT_EQ(Run(script, args + "320"), 0) << err;
    nlohmann::json s = state();
    EXPECT_EQ(s["ui"]["popup"], "SettingsPopup");
    EXPECT_EQ(ShownButton(s, "NameButton")["text"], "BOB");
    EXPECT_EQ(ShownButton(s, "VibrationButton")["text"], "VIBRATIONS: OFF");
    EXPECT_EQ(s["saved"]["playerName"], "BOB");
    EXPECT_EQ(s["settings"]["vibrationActive"], false);

    // Started again on the same data: the menu and the settings show them.
    ASSERT_EQ(Run("90 " + settings, args + "150", "", false), 0) << err;
    s = state();
    EXPECT_EQ(s["ui"]["popup"], "SettingsPopup") << "no gift the same day: the tap opened the settings";
    EXPECT_EQ(ShownButton(s, "NameButton")["text"], "BOB");
    EXPECT_EQ(ShownButton(s, "VibrationButton")["text"], "VIBRATIONS: OFF");
    EXPECT_EQ(s["saved"]["playerName"], "BOB");
    EXPECT_EQ(s["settings"]["vibrationActive"], false);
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
