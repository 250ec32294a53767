/*
 * Checks the game's command line at two levels. Option parsing and level lookup are called
 * directly in the test process, while the rest starts the built game through the shell and judges
 * it by exit code, standard error and the JSON state report it writes. The exit codes follow one
 * scheme: 0 for a finished run, 2 for a refused option or file, 1 when no display opens. Tests
 * that need files make a fresh temporary folder, pass paths inside it to the game and remove it at
 * the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Files.h"
#include <nlohmann/json.hpp>

#include "runner/Options.h"
#include "runner/Startup.h"

using Runner::ParseOptions;

TEST(Options, GoodCommandLines) {
    // Mixes both ways of giving a value, as a separate word and after an equals sign.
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
    // No choice was given on this command line, so this is the default.
    EXPECT_EQ(r.options.botChoice, Runner::Options::BotChoice::Mixed) << "a session loses some levels";
    // 0.0001 is accepted here and 0.00009 is refused in the next test, so the lower limit lies
    // between them.
    EXPECT_EQ(ParseOptions({"--dt", "0.0001"}).error, "");
    EXPECT_EQ(ParseOptions({"--autoplay", "--bot-choice", "best"}).options.botChoice, Runner::Options::BotChoice::Best);
    EXPECT_EQ(ParseOptions({"--autoplay", "--bot-choice", "worst"}).options.botChoice,
              Runner::Options::BotChoice::Worst);
    // A list of choices, each word setting its own; the last word of a kind counts.
    const auto paths = ParseOptions({"--autoplay", "--bot-choice", "mixed,nothanks,nokeys,onecard,revive,skip"});
    // The words spread over separate settings: nothanks, nokeys and onecard each change their own,
    // while revive and skip both set botLoss, so skip, coming later, stands.
    ASSERT_EQ(paths.error, "");
    EXPECT_EQ(paths.options.botChoice, Runner::Options::BotChoice::Mixed);
    EXPECT_EQ(paths.options.botCollect, Runner::Options::BotCollect::NoThanks);
    EXPECT_FALSE(paths.options.botExtraKeys);
    EXPECT_FALSE(paths.options.botAllCards);
    EXPECT_EQ(paths.options.botLoss, Runner::Options::BotLoss::Skip);
    EXPECT_EQ(ParseOptions({"--lose-offer", "retry"}).options.loseOffer, Runner::Options::LoseOffer::Retry);
    // The word auto is stored as -1, but a typed -1 is refused as a bad value, so the number can't
    // be used in its place.
    EXPECT_EQ(ParseOptions({"--quality", "auto"}).options.quality, -1);
    // 4 is the highest level accepted; 5 is among the bad values below.
    EXPECT_EQ(ParseOptions({"--quality", "4"}).options.quality, 4);
}

TEST(Options, BadCommandLinesNameTheProblem) {
    // Each message is a fragment that the error must contain, so the parser may add more text
    // around it.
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
        {{"--dt", "1e-300"}, "bad value '1e-300' for --dt"}, // a run that would never end
        {{"--dt", "0.00009"}, "bad value '0.00009' for --dt"},
        {{"--now", "-1"}, "bad value '-1' for --now"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--autoplay", "--bot-choice", "Worst"}, "bad value 'Worst' for --bot-choice"},
        {{"--bot-choice=worst"}, "--bot-choice needs --autoplay"},
        {{"--level", ""}, "bad value '' for --level"},
        {{"--record", "r.rec", "--level", "3"}, "--record starts from the data folder's level: drop --level"},
        {{"--replay", "r.rec", "--level", "3"}, "drop --level"},
        {{"--autoplay", "--bot-choice", "best,,five"}, "bad value 'best,,five' for --bot-choice"},
        {{"--lose-offer", "later"}, "bad value 'later' for --lose-offer"},
        {{"--lose-offer", "skip", "--record", "r.txt"}, "--lose-offer can't be recorded or replayed"},
        {{"--quality", "5"}, "bad value '5' for --quality"},
        {{"--quality", "-1"}, "bad value '-1' for --quality"},
        {{"--quality", "best"}, "bad value 'best' for --quality"},
    };
    for (const auto& c : cases) {
        const auto r = ParseOptions(c.args);
        // A command line that is wrongly accepted leaves the error empty, and none of the
        // fragments can be found in that, so it fails as well.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

// Numbers count from one and the result from zero, so "3" and "finale" both give 2. "-1" is still
// read as a number and refused as one, while "2x" is taken as a name. Names must match in case,
// which is why "Finale" finds nothing.
TEST(Options, TheLevelIsANumberFromOneOrAName) {
    const std::vector<std::string> levels = {"intro", "level_02", "finale"};
    const struct {
        std::string given;
        // -1 stands for a level that was not found.
        int index;
        const char* error;
    } cases[] = {
        {"1", 0, ""}, {"3", 2, ""}, {"finale", 2, ""}, {"level_02", 1, ""},
        {"0", -1, "no level 0 (there are 3)"}, {"4", -1, "no level 4 (there are 3)"},
        {"-1", -1, "no level -1"}, {"Finale", -1, "no level of that name"}, {"2x", -1, "no level of that name"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Runner::LevelIndexOf(c.given, levels, error), c.index) << c.given;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.given << ": " << error;
    }
}

namespace {
// A new folder of its own: other builds may run the same test at the same time.
std::filesystem::path FreshFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in the string itself; when it fails, an empty path is returned.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// Throws away all output, so this is for tests that need only the exit code or the files the game
// wrote. A shell that didn't exit normally gives -1.
int RunGame(const std::string& args) {
    const std::string command = std::string(SWITCHBACK_EXE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(Runner, HeadlessRunQuitsCleanlyAndReportsState) {
    const auto dir = FreshFolder("sb-runner-state");
    const std::string state = (dir / "state.json").string();
    EXPECT_EQ(RunGame("--headless --frames 120 --data-dir " + dir.string() + " --state-json " + state), 0);
    const auto text = Platform::Files::ReadText(state);
    ASSERT_TRUE(text);
    const auto json = nlohmann::json::parse(*text);
    EXPECT_EQ(json["frameCount"], 120);
    // The first frame is at time 0, so 120 frames span 119 steps of the default 1/60 second, about
    // 1.983 seconds.
    EXPECT_NEAR(json["time"].get<double>(), 119.0 / 60.0, 1e-6);
    std::filesystem::remove_all(dir);
}

TEST(Runner, BadOptionExitsTwo) {
    EXPECT_EQ(RunGame("--no-such-option"), 2);
    EXPECT_EQ(RunGame("--frames abc"), 2);
    // These command lines are well formed but ask for a scene or level that can't be played, and
    // they end with the same code as a bad option.
    EXPECT_EQ(RunGame("--headless --frames 1 --scene NoSuchScene"), 2);
    EXPECT_EQ(RunGame("--headless --frames 1 --scene InitScene"), 2);  // it is the start-up itself
    EXPECT_EQ(RunGame("--headless --frames 1 --level 999"), 2);
    EXPECT_EQ(RunGame("--help"), 0);
}

TEST(Runner, TheChosenLevelIsPlayed) {
    const auto dir = FreshFolder("sb-runner-level");
    const std::string state = (dir / "state.json").string();
    // One level is chosen by number and one by name. Both runs share a data folder, so the second
    // must play level_05 whatever the first one saved.
    for (const auto& [level, name] : {std::pair{"3", "level_03"}, std::pair{"level_05", "level_05"}}) {
        SCOPED_TRACE(level);
        ASSERT_EQ(RunGame(std::string("--headless --frames 20 --level ") + level + " --data-dir " + (dir / "data").string() +
                          " --state-json " + state),
                  0);
        const auto json = nlohmann::json::parse(Platform::Files::ReadText(state).value_or("{}"));
        EXPECT_EQ(json["game"]["levelName"], name);
    }
    std::filesystem::remove_all(dir);
}

namespace {
// Runs the game; its exit code, and its standard error in `err`.
int RunGameErr(const std::string& command, const std::filesystem::path& dir, std::string& err) {
    const std::string file = (dir / "err.txt").string();
    const int status = std::system((command + " >/dev/null 2>" + file).c_str());
    err = Platform::Files::ReadText(file).value_or("");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(Runner, InputItCanNotUseSafelyIsRefusedAndLeftAlone) {
    namespace fs = std::filesystem;
    const fs::path dir = FreshFolder("sb-runner-refusals");
    fs::create_directory(dir / "folder");
    // The text is a marker: if the game wrote through the link, it would be gone.
    std::ofstream(dir / "target.json") << "kept";
    fs::create_symlink(dir / "target.json", dir / "link.json");
    // Opening a pipe to write normally waits for a reader, and there is none here, so the game has
    // to look at the file's type before it opens it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // A device node of our own (needs root), so a fault replaces nothing of the machine's.
    const bool device = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Case {
        std::string option, value, message;
    };
    // /dev/zero has no end, so reading the script must stop at the size limit. The other cases
    // each name something that exists but isn't a regular file.
    std::vector<Case> cases = {
        {"--script", "/dev/zero", "larger than 1048576 bytes"},
        {"--state-json", (dir / "link.json").string(), "is a symbolic link, not a regular file"},
        {"--state-json", (dir / "fifo").string(), "is a pipe, not a regular file"},
        {"--state-json", (dir / "folder").string(), "is a folder, not a regular file"},
    };
    // Making a device node needs privileges; without them this case is left out and the others
    // still run.
    if (device) cases.push_back({"--state-json", (dir / "null").string(), "is a device, not a regular file"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + c.value);
        std::string err;
        EXPECT_EQ(RunGameErr(std::string(SWITCHBACK_EXE) + " --headless --frames 2 --data-dir " + (dir / "d").string() +
                                 " " + c.option + " " + c.value,
                             dir, err),
                  2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // Looks at what the refused runs left behind. Replacing the link would have made it a regular
    // file, and writing through it would have changed the target, so both are checked.
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
    EXPECT_EQ(Platform::Files::ReadText((dir / "target.json").string()), "kept");
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    // Passes without looking when the node could not be made.
    EXPECT_TRUE(!device || fs::is_character_file(dir / "null"));
    // A regular file is replaced.
    std::string err;
    // Names the link's target directly, which is a regular file, so the same option now succeeds
    // and the marker gives way to the report.
    EXPECT_EQ(RunGameErr(std::string(SWITCHBACK_EXE) + " --headless --frames 2 --data-dir " + (dir / "d").string() +
                             " --state-json " + (dir / "target.json").string(),
                         dir, err),
              0)
        << err;
    EXPECT_NE(Platform::Files::ReadText((dir / "target.json").string()).value_or("").find("frameCount"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Runner, WithoutADisplayItSaysHowToPlay) {
    namespace fs = std::filesystem;
    const fs::path dir = FreshFolder("sb-runner-display");
    // Removes the variables for the child process only. SDL_VIDEODRIVER goes too, since a value
    // set on the test machine would choose the video driver.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const std::string game = std::string(SWITCHBACK_EXE) + " --frames 2 --data-dir " + (dir / "d").string();
    std::string err;
    EXPECT_EQ(RunGameErr(noDisplay + game, dir, err), 1);
    // The message must hold all four fragments: what is wrong and the ways to go on.
    for (const char* way : {"no display", "desktop session", "xvfb-run", "--headless"})
        EXPECT_NE(err.find(way), std::string::npos) << way << " in: " << err;
    // The data folder was not even created, so the refusal comes before the game writes there.
    EXPECT_FALSE(fs::exists(dir / "d")); // nothing started
    // A display that doesn't answer is no display either (SDL would fall back to an invisible window).
    EXPECT_EQ(RunGameErr("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4321 " + game, dir, err), 1);
    EXPECT_NE(err.find("no display could be opened"), std::string::npos) << err;
    // Asked for explicitly, no display is needed.
    EXPECT_EQ(RunGameErr(noDisplay + game + " --headless", dir, err), 0) << err;
    // env removes the variable first and then applies the assignment, so offscreen is what the
    // game sees.
    EXPECT_EQ(RunGameErr(noDisplay + "SDL_VIDEODRIVER=offscreen " + game, dir, err), 0) << err;
    // Nothing to act on, nothing said: no complaint of the video or audio backends.
    EXPECT_EQ(err.find("error"), std::string::npos) << err;
    // err was overwritten by each run, so these two checks cover the offscreen run alone.
    EXPECT_EQ(err.find("warning"), std::string::npos) << err;
    fs::remove_all(dir);
}
