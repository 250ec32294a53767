/*
 * Extreme or broken level and configuration files are written to a temporary copy of the assets,
 * and the real executable plays them with its bot in a child process. A crash or hang there
 * becomes a failed check instead of taking the tests down. A test first writes its files, then
 * calls Play, and then judges the exit code, the state file and the log. Play deletes the results
 * of the run before, so LevelsDone and Log speak of the latest run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Game seconds a one-level run may take before it counts as hung.
constexpr double kSecondsPerCase = 120.0;

// A copy of the shipped configuration whose catalogue plays the level files the test writes.
class HostileLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests in one process
        // share the path, so leftovers are removed first.
        m_dir = fs::temp_directory_path() / ("sb-hostile-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "assets" / "levels");
        // Only the configuration is copied. The levels folder starts empty, and each test has to
        // supply the files its catalogue names.
        fs::copy(fs::path(Platform::Files::ResourcesPath()) / "config", m_dir / "assets" / "config");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the game is started.
    static void Write(const fs::path& path, const Json& json) { std::ofstream(path) << json.dump(1); }
    Json Read(const std::string& relative) const {
        return Json::parse(std::ifstream(m_dir / "assets" / relative));
    }
    // Replaces just the list of levels in the file as it stands, keeping its other fields.
    void Catalogue(const Json& levels) {
        Json assets = Read("config/game_assets.json");
        assets["gameLevels"] = levels;
        Write(m_dir / "assets/config/game_assets.json", assets);
    }
    // Writing a level doesn't list it; its name must also be passed to Catalogue for the game to
    // play it.
    void Level(const std::string& name, const Json& level) { Write(m_dir / "assets/levels" / (name + ".json"), level); }

    // Runs the bot for one level at most; the exit code, the state, the log and the output
    // are kept.
    int Play(const std::string& options = "") {
        // Old progress would alter the count of levels done, and an old state file would hide that
        // a run never wrote one.
        fs::remove_all(m_dir / "data");
        fs::remove(m_dir / "state.json");
        fs::remove(m_dir / "log.txt");
        const std::string command = "SWITCHBACK_ASSETS=" + (m_dir / "assets").string() + " " + SWITCHBACK_EXE +
                                    " --headless --autoplay --levels 1 --seconds " + std::to_string(kSecondsPerCase) +
                                    " --data-dir " + (m_dir / "data").string() + " --state-json " +
                                    (m_dir / "state.json").string() + " --log " + (m_dir / "log.txt").string() + " " +
                                    options + " >" + (m_dir / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        // An end other than a normal exit becomes -1, so a caller that expects 0 sees it as a
        // failure.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Gives -1 when the run left no state file, which differs from 0, a game that started but
    // finished no level.
    int LevelsDone() const {
        const auto text = Platform::Files::ReadText((m_dir / "state.json").string());
        if (!text) return -1;
        return Json::parse(*text)["saved"]["totalLevelDoneCount"].get<int>();
    }
    // Joins the log file and the captured output, so a message is found wherever it was written; a
    // missing file counts as empty.
    std::string Log() const {
        return Platform::Files::ReadText((m_dir / "log.txt").string()).value_or("") +
               Platform::Files::ReadText((m_dir / "out.txt").string()).value_or("");
    }

    fs::path m_dir;
};

// One plain camera serves every shot, so a case differs from a playable level only by its own
// edit.
Json Cameras() {
    const Json follow = {{"follow", "rider"}};
    return {{"start", follow}, {"ride", follow}, {"finisher", follow}, {"won", follow},
            {"failed", follow}, {"closeUp", follow}, {"captures", {follow, follow}}};
}

// Road "a" (length 30) switches at 25 to the terminus road "b" (from z = 20 to 80).
Json TwoRoads() {
    // The roads overlap: the switch at 25 on "a" lies at z = 25, which is 5 units past the start
    // of "b" at z = 20.
    return {{"firstRoad", "a"},
            {"roads",
             {{{"name", "a"}, {"points", {{0, 0, 0}, {0, 0, 30}}}},
              {{"name", "b"}, {"terminus", true}, {"points", {{0, 0, 20}, {0, 0, 80}}}}}},
            {"switches", {{{"road", "a"}, {"at", 25}, {"to", "b"}}}},
            {"cameras", Cameras()}};
}

// The default place, 10 along road "a", comes before the switch at 25, and a full-width gate can't
// be ridden around.
Json Gate(const char* type, double gain, double at = 10, const char* side = "full") {
    return {{"road", "a"}, {"at", at}, {"side", side}, {"type", type}, {"gain", gain}};
}

} // namespace

// Levels that once froze or crashed the game: each is refused (and a plain road played in its
// place) or played, and the level ends within its time.
TEST_F(HostileLevels, EachIsRefusedOrPlayedToAnEnd) {
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* refusal; // in the log when refused, else nullptr
    };
    const Case cases[] = {
        {"a switch's point a few units early, so the body passes the next switch",
         [](Json& l) {
             // Road "b" isn't a terminus, so a rider who passes its switch to "c" would run out of
             // road. The refusal names "b" for that reason.
             l["roads"] = {{{"name", "a"}, {"points", {{0, 0, 0}, {0, 0, 30}}}},
                           {{"name", "b"}, {"points", {{3, 0, 0}, {3, 0, 60}}}},
                           {{"name", "c"}, {"terminus", true}, {"points", {{6, 0, 0}, {6, 0, 100}}}}};
             l["switches"] = {{{"road", "a"}, {"at", 25}, {"to", "b"}, {"point", {{"road", "a"}, {"at", 20}}}},
                              {{"road", "b"}, {"at", 21}, {"to", "c"}}};
         },
         "roads[1] (\"b\"): the ride can reach its end"},
        {"a switch on one side only", [](Json& l) { l["switches"][0]["side"] = "left"; }, "roads[0] (\"a\")"},
        {"a x400 gate", [](Json& l) { l["gates"] = {Gate("Multiplication", 400)}; }, nullptr},
        {"a division by 1e-6", [](Json& l) { l["gates"] = {Gate("Division", 1e-6)}; }, nullptr},
        {"a x400 gate then a switch at its end",
         [](Json& l) {
             l["gates"] = {Gate("Multiplication", 400, 5)};
             // Road "a" is 30 long, so the switch has only half a unit left after it while the
             // gate has already multiplied the speed.
             l["switches"][0]["at"] = 29.5;
         },
         nullptr},
        {"11 full-width gates at one spot",
         [](Json& l) {
             // The level has no gates yet; push_back turns the null entry into an array. Even
             // indexes multiply and odd ones add, giving six and five.
             for (int i = 0; i < 11; ++i) l["gates"].push_back(Gate(i % 2 ? "Addition" : "Multiplication", 2, 10));
         },
         nullptr},
        {"10^4 coin rows",
         [](Json& l) {
             // The number of entries is what gets refused here, although the million coins would
             // break the limit on the total too.
             const Json row = {{"road", "b"}, {"from", 30}, {"to", 40}, {"count", 100}};
             l["coins"] = Json::array();
             for (int i = 0; i < 10000; ++i) l["coins"].push_back(row);
         },
         "coins: more than 256 entries"},
        {"too many coins in all",
         [](Json& l) {
             const Json row = {{"road", "b"}, {"from", 30}, {"to", 40}, {"count", 100}};
             // 21 rows of 100 make 2100 coins, just over the 2000 allowed, while 21 entries stay
             // well below 256. That isolates the limit on the total.
             for (int i = 0; i < 21; ++i) l["coins"].push_back(row);
         },
         "coins: 2100 coins, more than 2000"},
    };
    Catalogue({"hostile"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh level, so edits don't pile up; the file of the case before
        // is overwritten.
        Json level = TwoRoads();
        c.edit(level);
        Level("hostile", level);
        // Refused levels must pass this and the next check as well, because a plain road is played
        // to its end in their place.
        EXPECT_EQ(Play(), 0);
        EXPECT_EQ(LevelsDone(), 1) << "the level did not end within " << kSecondsPerCase << " s";
        const std::string log = Log();
        // A refusal must follow the file's name directly. For a level that should be played, the
        // name with its colon must not appear at all.
        if (c.refusal) EXPECT_NE(log.find(std::string("hostile.json: ") + c.refusal), std::string::npos) << log;
        else EXPECT_EQ(log.find("hostile.json:"), std::string::npos) << log;
    }
}

// Configuration the game can't play with stops it at start, naming the file and the field.
TEST_F(HostileLevels, BadConfigurationStopsTheStartNamingFileAndField) {
    struct Case {
        const char* what;
        std::function<void(Json& config, Json& assets)> edit;
        std::string message;
    };
    // Both files are read before the loop, which overwrites them in the copy.
    const Json shippedConfig = Read("config/game_config.json");
    const Json shippedAssets = Read("config/game_assets.json");
    // Indexes start at 0, so the present size is the index of the next entry: with three levels
    // listed, the added one is gameLevels[3].
    const std::string added = std::to_string(shippedAssets["gameLevels"].size()); // the index of a level added last
    const Case cases[] = {
        {"a level with no file", [](Json&, Json& a) { a["gameLevels"].push_back("missing_level"); },
         "game_assets.json: gameLevels[" + added + "]: no level file levels/missing_level.json"},
        {"a rider that never moves", [](Json& c, Json&) { c["game"]["playerStartSpeed"] = 0; },
         "game_config.json: game.playerStartSpeed: must be between 1 and 300"},
        {"a fade that never ends", [](Json& c, Json&) { c["ui"]["fadeTransitionDuration"] = 1e9; },
         "game_config.json: ui.fadeTransitionDuration: must be between 0 and 60"},
        {"a frame rate too low for the triggers", [](Json& c, Json&) { c["application"]["targetFrameRate"] = 5; },
         "game_config.json: application.targetFrameRate: must be between 30 and 240"},
    };
    // Every shipped level file is supplied, so the only one lacking is the one a case adds on
    // purpose.
    for (const Json& name : shippedAssets["gameLevels"])
        fs::copy(fs::path(Platform::Files::ResourcesPath()) / "levels" / (name.get<std::string>() + ".json"),
                 m_dir / "assets/levels");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written anew from the shipped values each time, even if only one is
        // edited, which undoes the case before.
        Json config = shippedConfig, assets = shippedAssets;
        c.edit(config, assets);
        Write(m_dir / "assets/config/game_config.json", config);
        Write(m_dir / "assets/config/game_assets.json", assets);
        EXPECT_NE(Play(), 0);
        // No state file at all is expected, since the start must stop before there is a game to
        // describe.
        EXPECT_EQ(LevelsDone(), -1) << "a game started";
        const std::string log = Log();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
}

// At the top speed the rider moves further in a frame than a gate or a coin is deep; with the
// longest physics step the configuration allows and few frames a second, still every coin is
// taken and the gate after the top speed changes it.
TEST_F(HostileLevels, AtTopSpeedNoTriggerIsPassed) {
    Json level = TwoRoads();
    // Lengthens "b" to 180 units, which makes room for the coins up to 140 and the gate at 150.
    level["roads"][1]["points"] = {{0, 0, 20}, {0, 0, 200}};
    // The first gate drives the speed to its cap before the coins, and the second takes 100 off it
    // after them. The type's spelling is the one used in the level data.
    level["gates"] = {Gate("Multiplication", 400, 5), {{"road", "b"}, {"at", 150}, {"side", "full"},
                                                        {"type", "Substraction"}, {"gain", 100}}};
    level["coins"] = {{{"road", "b"}, {"from", 40}, {"to", 140}, {"count", 40}}};
    Catalogue({"hostile"});
    Level("hostile", level);
    Json config = Read("config/game_config.json");
    // 30 is the lowest rate the configuration accepts, as the range in the test above shows.
    config["application"]["targetFrameRate"] = 30;
    const int perCoin = config["meta"]["softGainPerCollectible"];
    Write(m_dir / "assets/config/game_config.json", config);
    // The two steps are ten frames a second and about 240, so the coarse and the fine case must
    // give the same result.
    for (const char* dt : {"0.1", "0.0041666"}) {
        SCOPED_TRACE(std::string("--dt ") + dt);
        ASSERT_EQ(Play(std::string("--dt ") + dt), 0) << Log();
        ASSERT_EQ(LevelsDone(), 1) << Log();
        // The optional is dereferenced unchecked; the assert on LevelsDone has already shown that
        // the state file exists.
        const Json game = Json::parse(*Platform::Files::ReadText((m_dir / "state.json").string()))["game"];
        // A single missed coin would lower this sum. The gain per coin comes from the
        // configuration, so the check survives a change of that value.
        EXPECT_EQ(game["coins"], 40 * perCoin);
        // 200 is the top speed of 300 less the gate's 100; had the rider passed through the gate
        // untouched, the speed would still be 300.
        EXPECT_FLOAT_EQ(game["rider"]["speed"].get<float>(), 200.0f);
    }
}
