// Sessions of the bot through every level-end screen, on short levels: each path its choices
// pick is played to the end, and the save holds exactly what the screens' log says they gave.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
// GCC's -O1 flow analysis sees std::function members of <regex> as maybe uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

Json Cameras() {
    const Json follow = {{"follow", "rider"}};
    return {{"start", follow}, {"ride", follow}, {"finisher", follow}, {"won", follow},
            {"failed", follow}, {"closeUp", follow}, {"captures", {follow, follow}}};
}

// A straight road to the finish, with `keys` keys on it.
Json Straight(int keys) {
    Json level = {{"firstRoad", "road"},
                  {"roads", {{{"name", "road"}, {"terminus", true}, {"points", {{0, 0, 0}, {0, 0, 16}}}}}},
                  {"coins", {{{"road", "road"}, {"from", 3}, {"to", 5}, {"count", 3}}}},
                  {"keys", Json::array()},
                  {"cameras", Cameras()}};
    for (int i = 0; i < keys; ++i) level["keys"].push_back({{"road", "road"}, {"at", 6 + 2 * i}});
    return level;
}

// A jump that needs 40 mph right after the start: the rider, at 15, crashes at its lip.
Json Jump() {
    return {{"firstRoad", "start"},
            {"roads",
             {{{"name", "start"}, {"points", {{0, 0, 0}, {0, 0, 6}, {0, 1, 9}}}},
              {{"name", "air"}, {"surface", false}, {"points", {{0, 1, 9}, {0, 2.5, 13}, {0, 0, 20}}}},
              {{"name", "land"}, {"terminus", true}, {"points", {{0, 0, 20}, {0, 0, 36}}}}}},
            {"switches",
             {{{"road", "start"}, {"at", 7.6}, {"to", "air"}, {"point", {{"road", "air"}, {"at", 0.3}}},
               {"requiredSpeed", 40}, {"crashPoint", {{"road", "air"}, {"at", 2.0}}}},
              {{"road", "air"}, {"at", 10.0}, {"to", "land"}, {"point", {{"road", "land"}, {"at", 0.5}}}}}},
            {"landingTriggers", {{{"road", "air"}, {"at", 8.0}}}},
            {"cameras", Cameras()}};
}

class RewardsSession : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("sb-rewards-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "assets" / "levels");
        fs::copy(fs::path(Platform::Files::ResourcesPath()) / "config", m_dir / "assets" / "config");
        Write("levels/keys.json", Straight(3));
        Write("levels/short.json", Straight(0));
        Write("levels/jump.json", Jump());
        Json assets = Read("config/game_assets.json");
        assets["gameLevels"] = {"keys", "short", "jump"};
        Write("config/game_assets.json", assets);
        Json config = Read("config/game_config.json");
        config["meta"]["onBoardingGameLevelToSkipCount"] = 0;  // the three levels in turn
        Write("config/game_config.json", config);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Write(const std::string& relative, const Json& json) const { std::ofstream(m_dir / "assets" / relative) << json.dump(1); }
    Json Read(const std::string& relative) const { return Json::parse(std::ifstream(m_dir / "assets" / relative)); }

    // The bot for `levels` finished levels with these options; the exit code.
    int Play(int levels, const std::string& choices) {
        fs::remove_all(m_dir / "data");
        const std::string command = "SWITCHBACK_ASSETS=" + (m_dir / "assets").string() + " " + SWITCHBACK_EXE +
                                    " --headless --autoplay --dt 0.05 --seconds 900 --levels " + std::to_string(levels) +
                                    " " + choices + " --data-dir " +
                                    (m_dir / "data").string() + " --state-json " + (m_dir / "state.json").string() +
                                    " --log " + (m_dir / "log.txt").string() + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const { return Platform::Files::ReadText((m_dir / "log.txt").string()).value_or(""); }
    Json State() const { return Json::parse(Platform::Files::ReadText((m_dir / "state.json").string()).value_or("{}")); }

    fs::path m_dir;
};

struct SessionCase {
    const char* choices;  // and the lose popup's offer
    int levels;
    std::vector<const char*> sources;  // the screens that must have given something
    bool revived;
    int levelsDone;
};

class RewardsPath : public RewardsSession, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(RewardsPath, GoesThroughTheScreensAndTheSaveHoldsWhatTheyGave) {
    const SessionCase c = GetParam();
    ASSERT_EQ(Play(c.levels, c.choices), 0) << c.choices;
    const Json state = State();
    const std::string log = Log();
    const Json saved = state["saved"];
    // Each gain of the screens is a line of the log; summed, they are the balance.
    uint64_t coins = 0;
    std::set<std::pair<std::string, int>> given;
    std::set<std::string> sources;
    const std::regex reward(R"(Reward ([a-z ]+): (?:(\d+) coins|item (TYPE\d) (\d+)))");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), reward); it != std::sregex_iterator(); ++it) {
        sources.insert((*it)[1]);
        if ((*it)[2].matched) coins += std::stoull((*it)[2]);
        else given.insert({(*it)[3], std::stoi((*it)[4])});
    }
    for (const char* source : c.sources) EXPECT_TRUE(sources.count(source)) << c.choices << ": nothing from the " << source;
    EXPECT_EQ(saved["softCurrency"].get<uint64_t>(), coins) << c.choices;
    // Every item given is unlocked, and every unlocked item was given (or is a category's first).
    std::set<std::pair<std::string, int>> unlocked;
    const char* types[] = {"TYPE1", "TYPE2", "TYPE3"};
    const Json& categories = saved["unlockableContentDataList"];
    for (size_t t = 0; t < categories.size() && t < 3; ++t)
        for (const Json& index : categories[t]["unlockedContentList"])
            if (index.get<int>() != 0) unlocked.insert({types[t], index.get<int>()});
    for (const auto& item : given) {
        if (item.second != 0) {
            EXPECT_TRUE(unlocked.count(item)) << c.choices << ": " << item.first << " " << item.second;
        }
    }
    for (const auto& item : unlocked) EXPECT_TRUE(given.count(item)) << c.choices << ": " << item.first << " " << item.second;
    // A loss, and after a revive the same level won without starting again.
    EXPECT_NE(log.find("Level 3 failed"), std::string::npos) << c.choices;
    const bool revived = std::regex_search(log, std::regex(R"(Level (\d+) failed[^\n]*\n(?:(?!Level \1 started)[^\n]*\n)*?[^\n]*Level \1 won)"));
    EXPECT_EQ(revived, c.revived) << c.choices;
    EXPECT_LE(saved["keyCount"].get<int>(), 3);
    // A skip counts the jump as done: the session gets past it to the next round of levels.
    EXPECT_EQ(saved["totalLevelDoneCount"].get<int>(), c.levelsDone) << c.choices;
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RewardsPath,
    ::testing::Values(SessionCase{"", 6, {"gift", "win panel", "chest", "bonus card"}, true, 5},
                      SessionCase{"--bot-choice nothanks,nokeys,onecard,decline", 6, {"gift", "win panel", "chest", "bonus card"},
                                  false, 2},
                      SessionCase{"--bot-choice retry --lose-offer retry", 5, {"win panel"}, false, 2},
                      SessionCase{"--bot-choice skip --lose-offer skip", 5, {"win panel", "chest", "bonus card"}, false, 5}),
    // Named by the choices' words: "--bot-choice retry --lose-offer retry" is RetryRetry.
    [](const auto& info) {
        std::string name;
        std::string_view rest(info.param.choices);
        for (size_t at = 0; at < rest.size();) {
            const size_t end = std::min(rest.find_first_of(" ,", at), rest.size());
            const std::string_view word = rest.substr(at, end - at);
            if (!word.empty() && word.substr(0, 2) != "--") name += char(std::toupper(word[0])) + std::string(word.substr(1));
            at = end + 1;
        }
        return name.empty() ? std::string("Default") : name;
    });

} // namespace
