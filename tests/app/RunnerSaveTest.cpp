#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/SaveFileFormat.h"
#include "data/SavedDatas.h"
#include "platform/core/Files.h"
#include "tests/data/TempDataFolder.h"

using namespace Brindo;

namespace {

int RunGame(const std::string& args) {
    const std::string command = std::string(SWITCHBACK_EXE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SavedDatas ReadSave(const std::string& path) {
    SavedDatas record;
    const auto bytes = Platform::Files::ReadBytes(path);
    EXPECT_TRUE(bytes && SaveFileFormat::Decode(*bytes, record)) << path;
    return record;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

constexpr uint32_t kFirst = 1718000000;

} // namespace

TEST(RunnerSave, TwoRunsKeepTheirBookkeeping) {
    TempDataFolder folder;
    const std::string data = folder.File("d");
    const std::string state = folder.File("state.json");
    const std::string common = "--headless --frames 120 --data-dir " + data + " --state-json " + state;

    ASSERT_EQ(RunGame(common + " --now " + std::to_string(kFirst)), 0);
    SavedDatas saved = ReadSave(data + "/product.sav");
    EXPECT_EQ(saved.sessionCount, 1u);
    EXPECT_EQ(saved.firstApplicationLaunchTime, kFirst);
    EXPECT_EQ(saved.lastApplicationQuitTime, kFirst + 1); // 120 frames at 60 per second
    EXPECT_EQ(saved.unlockableContentDataList.size(), 3u);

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
    EXPECT_EQ(report["application"]["currentCulture"], "de-AT");
    EXPECT_EQ(report["application"]["timeSinceLastAppQuit"], 86400 - 1);
}

TEST(RunnerSave, ScriptedPauseAndResume) {
    TempDataFolder folder;
    const std::string data = folder.File("d");
    const std::string state = folder.File("state.json");
    const std::string script = folder.File("script.txt");
    std::ofstream(script) << "# ten seconds in the background\n60 pause\n660 resume\n";
    ASSERT_EQ(RunGame("--headless --frames 720 --data-dir " + data + " --state-json " + state + " --script " + script +
                  " --now " + std::to_string(kFirst)),
              0);
    const nlohmann::json report = ReadJson(state);
    EXPECT_EQ(report["saved"]["lastApplicationLaunchTime"], kFirst + 10); // resumed at 659 / 60 s
    EXPECT_EQ(report["application"]["timeSinceLastAppQuit"], 10);
    EXPECT_EQ(ReadSave(data + "/product.sav").lastApplicationQuitTime, kFirst + 11);

    std::ofstream(script) << "10 jump\n";
    EXPECT_EQ(RunGame("--headless --frames 20 --data-dir " + data + " --script " + script), 2);
}

TEST(RunnerSave, BadConfigurationStopsStartUp) {
    TempDataFolder folder;
    const std::string assets = folder.File("assets");
    std::filesystem::create_directories(assets + "/config");
    std::filesystem::copy_file(std::string(SB_SOURCE_DIR) + "/assets/config/game_assets.json",
                               assets + "/config/game_assets.json");
    std::ofstream(assets + "/config/game_config.json") << "{}";
    const std::string command = "SWITCHBACK_ASSETS=" + assets + " " + std::string(SWITCHBACK_EXE) +
                                " --headless --frames 5 --data-dir " + folder.File("d") + " 2>" + folder.File("err");
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const auto error = Platform::Files::ReadText(folder.File("err"));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(assets + "/config/game_config.json: application: missing"), std::string::npos) << *error;
    EXPECT_FALSE(Platform::Files::Exists(folder.File("d") + "/product.sav"));
}

TEST(RunnerSave, CultureComesFromTheSystemUnlessALanguageIsGiven) {
    TempDataFolder folder;
    const std::string state = folder.File("state.json");
    const std::string args = "--headless --frames 2 --data-dir " + folder.File("d") + " --state-json " + state;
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
        const std::string command = std::string("env -u LC_ALL -u LC_NUMERIC -u LANGUAGE ") + c.environment + " " +
                                    SWITCHBACK_EXE + " " + args + c.options + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        EXPECT_EQ(ReadJson(state)["application"]["currentCulture"], c.culture) << c.environment << c.options;
    }
}
