#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Runner {

// The command line of `switchback`.
struct Options {
    bool help = false;
    bool headless = false;
    double dt = 1.0 / 60.0;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    uint32_t seed = 1;
    bool seedGiven = false;
    std::optional<int64_t> now;
    std::optional<std::string> lang;
    std::optional<std::string> logFile;
    std::optional<std::string> stateJson;
    std::optional<std::string> script;
    std::optional<std::string> record;
    std::optional<std::string> replay;
    bool autoplay = false;
    enum class BotChoice { Best, Worst, Mixed };
    BotChoice botChoice = BotChoice::Mixed;  // so a session also goes through losses
    enum class BotCollect { FiveFold, NoThanks };
    BotCollect botCollect = BotCollect::FiveFold;
    bool botExtraKeys = true;
    bool botAllCards = true;
    enum class BotLoss { Revive, Retry, Skip, Decline };
    BotLoss botLoss = BotLoss::Revive;
    bool botChoiceGiven = false;
    enum class LoseOffer { Revive, Retry, Skip };
    LoseOffer loseOffer = LoseOffer::Revive;
    std::optional<int> levels;
    std::optional<std::string> level; // a number from 1, or a level's name
    bool dtGiven = false;
    int windowWidth = 540;
    int windowHeight = 960;
    // The renderer's quality step: none given follows the frame times, unless the run takes
    // pictures (then full quality, so they are the same on any machine).
    std::optional<int> quality;
    std::optional<std::string> scene;
    std::optional<std::string> screenshot;
    std::optional<int> atFrame;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

} // namespace Runner
