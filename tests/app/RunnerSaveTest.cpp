/*
 * Runs the built game as a separate process and judges it by what it leaves behind: exit status,
 * output, a JSON state report and the files in its data folder. Short runs go through the shell
 * and block until the game ends. Tests that must act on a running game start it with GameProcess,
 * poll its log for a known text and only then signal it. Saves are read back through the game's
 * own decoder. Where exact times are checked, the start time is passed with --now, so the
 * machine's clock plays no part.
 */
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "app/Product.h"
#include "data/SaveFileFormat.h"
#include "data/SavedDatas.h"
#include "platform/core/Files.h"
#include "tests/data/TempDataFolder.h"

using namespace Brindo;

namespace {

// Blocks until the game ends and returns its exit code. A game killed by a signal gives -1, or a
// code above 128 when the shell reports it, so a crash can't pass for an expected 0 or 2. The
// shell splits the arguments, so the paths in them must hold no spaces.
int RunGame(const std::string& args) {
    const std::string command = std::string(SWITCHBACK_EXE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing or undecodable file is recorded as a failure, but the test goes on with whatever the
// record then holds. It can't use ASSERT_TRUE, which needs a function returning void.
SavedDatas ReadSave(const std::string& path) {
    SavedDatas record;
    const auto bytes = Platform::Files::ReadBytes(path);
    EXPECT_TRUE(bytes && SaveFileFormat::Decode(*bytes, record)) << path;
    return record;
}

// A missing or malformed report makes the parser throw, which GoogleTest counts as a failure of
// the running test.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Start time in seconds handed to --now. The expected times in the tests are offsets from it.
constexpr uint32_t kFirst = 1718000000;

} // namespace

TEST(RunnerSave, TwoRunsKeepTheirBookkeeping) {
    TempDataFolder folder;
    const std::string data = folder.File("d");
    const std::string state = folder.File("state.json");
    const std::string common = "--headless --frames 120 --data-dir " + data + " --state-json " + state;

    // Asserted rather than expected, since without a finished run there is no save to look at.
    ASSERT_EQ(RunGame(common + " --now " + std::to_string(kFirst)), 0);
    SavedDatas saved = ReadSave(data + "/product.sav");
    EXPECT_EQ(saved.sessionCount, 1u);
    EXPECT_EQ(saved.firstApplicationLaunchTime, kFirst);
    // The offset is 1 and not 2, which fits a last frame at 119 / 60 = 1.98 s with the fraction
    // dropped.
    EXPECT_EQ(saved.lastApplicationQuitTime, kFirst + 1); // 120 frames at 60 per second
    EXPECT_EQ(saved.unlockableContentDataList.size(), 3u);

    // One day later on the same data folder, so this run starts from the first one's save: the
    // session count goes up while the first launch time must stay.
    const uint32_t second = kFirst + 86400;
    ASSERT_EQ(RunGame(common + " --now " + std::to_string(second) + " --lang German"), 0);
    saved = ReadSave(data + "/product.sav");
    EXPECT_EQ(saved.sessionCount, 2u);
    EXPECT_EQ(saved.firstApplicationLaunchTime, kFirst);
    EXPECT_EQ(saved.lastApplicationQuitTime, second + 1);

    const nlohmann::json report = ReadJson(state);
    EXPECT_EQ(report["saved"]["sessionCount"], 2);
    EXPECT_EQ(report["saved"]["lastApplicationQuitTime"], second + 1);
    EXPECT_EQ(report["balances"]["softCurrency"], 0);
    EXPECT_EQ(report["settings"]["soundActive"], true);
    // German given by option stands for de-AT here, while a Swiss system locale gives de-CH in the
    // culture test below.
    EXPECT_EQ(report["application"]["currentCulture"], "de-AT");
    // Measured from the first run's quit at kFirst + 1 to this start at kFirst + 86400, hence
    // 86399.
    EXPECT_EQ(report["application"]["timeSinceLastAppQuit"], 86400 - 1);
}

TEST(RunnerSave, ScriptedPauseAndResume) {
    TempDataFolder folder;
    const std::string data = folder.File("d");
    const std::string state = folder.File("state.json");
    const std::string script = folder.File("script.txt");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // script before the game opens it. Each script line is a frame number and a command; 660 - 60
    // = 600 frames make the ten seconds.
    std::ofstream(script) << "# ten seconds in the background\n60 pause\n660 resume\n";
    ASSERT_EQ(RunGame("--headless --frames 720 --data-dir " + data + " --state-json " + state + " --script " + script +
                  " --now " + std::to_string(kFirst)),
              0);
    const nlohmann::json report = ReadJson(state);
    EXPECT_EQ(report["saved"]["lastApplicationLaunchTime"], kFirst + 10); // resumed at 659 / 60 s
    // Pause falls at 59 / 60 = 0.98 s and resume at 659 / 60 = 10.98 s. In whole seconds that is 0
    // and 10, so the gap is 10.
    EXPECT_EQ(report["application"]["timeSinceLastAppQuit"], 10);
    EXPECT_EQ(ReadSave(data + "/product.sav").lastApplicationQuitTime, kFirst + 11);

    // Opening the script again empties it, so the unknown command is its only line. It must end
    // the run with code 2, distinct from the 1 for a bad configuration.
    std::ofstream(script) << "10 jump\n";
    EXPECT_EQ(RunGame("--headless --frames 20 --data-dir " + data + " --script " + script), 2);
}

TEST(RunnerSave, BadConfigurationStopsStartUp) {
    TempDataFolder folder;
    const std::string assets = folder.File("assets");
    // The folder gets a good copy of the assets file, so the configuration beside it is the one
    // thing left to complain about.
    std::filesystem::create_directories(assets + "/config");
    std::filesystem::copy_file(std::string(SB_SOURCE_DIR) + "/assets/config/game_assets.json",
                               assets + "/config/game_assets.json");
    // An empty object is valid JSON, so the error has to come from the first missing section and
    // not from the parser.
    std::ofstream(assets + "/config/game_config.json") << "{}";
    // The assignment in front of the command sets the variable for that one process. The error
    // stream goes to a file because the message is read from there.
    const std::string command = "SWITCHBACK_ASSETS=" + assets + " " + std::string(SWITCHBACK_EXE) +
                                " --headless --frames 5 --data-dir " + folder.File("d") + " 2>" + folder.File("err");
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const auto error = Platform::Files::ReadText(folder.File("err"));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(assets + "/config/game_config.json: application: missing"), std::string::npos) << *error;
    // Start-up has to stop before any save is written.
    EXPECT_FALSE(Platform::Files::Exists(folder.File("d") + "/product.sav"));
}

TEST(RunnerSave, CultureComesFromTheSystemUnlessALanguageIsGiven) {
    TempDataFolder folder;
    const std::string state = folder.File("state.json");
    const std::string args = "--headless --frames 2 --data-dir " + folder.File("d") + " --state-json " + state;
    // Each row gives the system locale, extra options and the culture expected. The C locale names
    // no country and ends up as en-AU. The last row shows that --lang wins over the system.
    const struct {
        const char* environment;
        const char* options;
        const char* culture;
    } cases[] = {
        {"LANG=de_CH.UTF-8", "", "de-CH"},
        {"LANG=pt_BR.UTF-8", "", "pt-BR"},
        {"LANG=C.UTF-8", "", "en-AU"},
        {"LANG=de_CH.UTF-8", " --lang French", "fr-CA"},
    };
    for (const auto& c : cases) {
        // LC_ALL and LC_NUMERIC outrank LANG, so they are removed; otherwise the settings of the
        // machine running the tests could decide the result.
        const std::string command = std::string("env -u LC_ALL -u LC_NUMERIC -u LANGUAGE ") + c.environment + " " +
                                    SWITCHBACK_EXE + " " + args + c.options + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // All cases write the same report file. A failed run must stop the test here, or the next
        // line would read the culture left by the case before.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        EXPECT_EQ(ReadJson(state)["application"]["currentCulture"], c.culture) << c.environment << c.options;
    }
}

namespace {

// Levels won in about a second each.
const std::vector<std::string> kQuickSession = {"--headless", "--autoplay", "--dt", "0.05"};

// Takes the options by value, so the shared kQuickSession stays unchanged and the additions land
// at the end.
std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// A log that can't be read counts as empty, so this can be polled before the game has created the
// file.
bool LogHas(const std::string& log, const std::string& text) {
    return Platform::Files::ReadText(log).value_or("").find(text) != std::string::npos;
}

// Files in a folder other than the save, the settings and the lock.
std::vector<std::string> Strays(const std::string& folder) {
    std::vector<std::string> strays;
    // Looks at the top level only, and throws when the folder doesn't exist.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != SavedDatas::FILENAME && name != "prefs.json" && name != std::string(Product::kName) + ".lock") strays.push_back(name);
    }
    return strays;
}

} // namespace

TEST(RunnerSave, QuitSignalsEndTheRunThroughTheNormalQuitAndSave) {
    const struct {
        int signal;
        bool windowed; // on SDL's offscreen driver
        const char* waitFor;
        // The windowed case waits only for its level to start, so it can't count on a win.
        int wonAtLeast;
    } cases[] = {{SIGTERM, false, " won at ", 1},
                 {SIGINT, false, " won at ", 1},
                 {SIGHUP, false, " won at ", 1},
                 {SIGTERM, true, "Level 1 started", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.windowed ? " in a window" : " headless"));
        TempDataFolder folder;
        const std::string data = folder.File("d"), log = folder.File("log.txt"), state = folder.File("state.json");
        std::vector<std::string> options = {"--autoplay", "--dt", "0.05", "--data-dir", data, "--log", log,
                                            "--state-json", state};
        if (!c.windowed) options.push_back("--headless");
        // The variable is set just around the constructor, where the child has to start to inherit
        // it. Removing it afterwards keeps it from later processes.
        if (c.windowed) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        GameProcess game(options);
        if (c.windowed) unsetenv("SDL_VIDEODRIVER");
        // Signalling before this text appears could hit a game still starting up, or one with no
        // win yet to find in the save.
        ASSERT_TRUE(WaitUntil([&] { return LogHas(log, c.waitFor); }, 60.0));
        game.Signal(c.signal);
        const auto status = game.Wait(60.0);
        // These signals kill a process by default, which would make WIFEXITED false. A normal exit
        // shows that the game handled the signal itself.
        ASSERT_TRUE(status && WIFEXITED(*status)) << "not a normal exit";
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        const SavedDatas saved = ReadSave(data + "/product.sav");
        EXPECT_GE(saved.totalLevelDoneCount, c.wonAtLeast);
        EXPECT_NE(saved.lastApplicationQuitTime, 0u); // the quit's own bookkeeping
        EXPECT_EQ(ReadJson(state)["saved"]["totalLevelDoneCount"], saved.totalLevelDoneCount);
        // sigabbrev_np gives the name without its prefix, such as TERM for SIGTERM, so the text
        // looked for is "Quitting on SIGTERM".
        EXPECT_TRUE(LogHas(log, std::string("Quitting on SIG") + sigabbrev_np(c.signal)));
    }
}

TEST(RunnerSave, ASecondCopyOnTheSameFolderSaysSoAndSavesNothing) {
    TempDataFolder folder;
    const std::string data = folder.File("d"), logA = folder.File("a.txt"), script = folder.File("script.txt");
    // The first copy wins a level, then goes to the background (saving) and stays there.
    std::ofstream(script) << "1000 pause\n";
    // No frame or level limit is given, so this copy stays alive in the background and holds the
    // folder until it is signalled.
    GameProcess first(With(kQuickSession, {"--data-dir", data, "--log", logA, "--script", script}));
    ASSERT_TRUE(WaitUntil([&] { return LogHas(logA, "OnApplicationPause : True"); }, 60.0));
    // Going to the background records the quit time, then writes the settings.
    ASSERT_TRUE(WaitUntil([&] {
        SavedDatas record;
        const auto bytes = Platform::Files::ReadBytes(data + "/product.sav");
        // A missing or undecodable file counts as not ready yet, and a quit time of 0 as a save
        // from before the pause.
        return bytes && SaveFileFormat::Decode(*bytes, record) && record.lastApplicationQuitTime != 0;
    }, 10.0));
    // The settings are written after the save and give no sign to poll for. The pause lets that
    // write finish, or the later comparison could blame the second copy for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto saveBefore = Platform::Files::ReadBytes(data + "/product.sav");
    const auto prefsBefore = Platform::Files::ReadText(data + "/prefs.json");
    ASSERT_TRUE(saveBefore);

    const std::string out = folder.File("b.txt"), state = folder.File("state.json");
    // The unnamed process object lives until the whole statement ends, so Wait finishes before it
    // is destroyed. One level is the limit, so this copy ends by itself.
    const auto second = GameProcess(With(kQuickSession, {"--levels", "1", "--data-dir", data, "--state-json", state}), out)
                            .Wait(120.0);
    ASSERT_TRUE(second && WIFEXITED(*second));
    EXPECT_EQ(WEXITSTATUS(*second), 0);
    EXPECT_TRUE(LogHas(out, "another copy of the game is using " + data)) << Platform::Files::ReadText(out).value_or("");
    EXPECT_TRUE(LogHas(out, "plays without saving"));
    // At least one win from the loaded save plus one of its own makes 2.
    EXPECT_GE(ReadJson(state)["saved"]["totalLevelDoneCount"], 2); // it played on from the first's save
    EXPECT_EQ(Platform::Files::ReadBytes(data + "/product.sav"), saveBefore);
    EXPECT_EQ(Platform::Files::ReadText(data + "/prefs.json"), prefsBefore);
    EXPECT_TRUE(Strays(data).empty());

    // The first copy is still in the background here, and must quit normally from there too.
    first.Signal(SIGTERM);
    const auto status = first.Wait(60.0);
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(ReadSave(data + "/product.sav").sessionCount, 1u); // the second's session never reached the file
    EXPECT_TRUE(Strays(data).empty());
}

TEST(RunnerSave, AFileSizeLimitFailsTheWritesAndKeepsTheSave) {
    TempDataFolder folder;
    const std::string data = folder.File("d");
    SavedDatas progress;
    // Recognisable progress is saved first, so that there is something to lose when the later
    // writes fail.
    progress.totalLevelDoneCount = 7;
    progress.levelProgression = 7;
    ASSERT_TRUE(SavedDatas::SaveDatas(data + "/product.sav", progress));
    const auto before = Platform::Files::ReadBytes(data + "/product.sav");
    // The output goes through a pipe, which the limit doesn't touch.
    const std::string command = "sh -c 'ulimit -f 0; exec " + std::string(SWITCHBACK_EXE) +
                                " --headless --autoplay --dt 0.05 --levels 1 --data-dir " + data + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The output is read to its end first, so the game can't block on a full pipe while this waits
    // for it.
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("File too large"), std::string::npos) << output;
    // The old save must be intact byte for byte, and the check after it finds no half-written file
    // left beside it.
    EXPECT_EQ(Platform::Files::ReadBytes(data + "/product.sav"), before);
    EXPECT_TRUE(Strays(data).empty());
}
