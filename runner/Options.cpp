/*
 * Turns the command line into an Options value or an error text, driven by one table of rules.
 * ParseOptions finds the rule for an argument, fetches its value and lets the rule's apply
 * convert, check and store it; the first failure ends the parse. Check then judges the
 * combinations, which no single rule can do because options come in any order. Usage prints the
 * same table, so a new entry is parsed and listed in the help together.
 */
#include "runner/Options.h"

#include "platform/render/RenderQuality.h"
#include "platform/window/WindowOptions.h"
#include "runner/Numbers.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <sstream>

namespace Runner {
namespace {

// Bounds of --dt: below a tenth of a millisecond a run of any length never ends.
constexpr double kMinFrameSeconds = 1e-4;
constexpr double kMaxFrameSeconds = 1.0;

// One option: its name with the dashes, the placeholder of its value, its help and the function
// that stores it. apply returns false to refuse a value. A flag's apply is handed an empty string
// and must return true, because the bad-value message appends the placeholder, which is null for a
// flag.
struct OptionRule {
    const char* name;
    const char* value; // nullptr for a flag
    const char* help;
    std::function<bool(Options&, const std::string&)> apply;
};

// The words of --bot-choice, each setting one of the bot's choices.
bool ParseBotChoices(const std::string& list, Options& o) {
    using O = Options;
    // Words of one group write the same field, so the later one wins: "best,worst" leaves Worst. A
    // group that isn't named keeps what it had: "retry" alone changes botLoss and nothing else.
    const std::vector<std::pair<std::string_view, std::function<void(Options&)>>> words = {
        {"best", [](O& x) { x.botChoice = O::BotChoice::Best; }},
        {"worst", [](O& x) { x.botChoice = O::BotChoice::Worst; }},
        {"mixed", [](O& x) { x.botChoice = O::BotChoice::Mixed; }},
        {"fivefold", [](O& x) { x.botCollect = O::BotCollect::FiveFold; }},
        {"nothanks", [](O& x) { x.botCollect = O::BotCollect::NoThanks; }},
        {"extrakeys", [](O& x) { x.botExtraKeys = true; }},
        {"nokeys", [](O& x) { x.botExtraKeys = false; }},
        {"allcards", [](O& x) { x.botAllCards = true; }},
        {"onecard", [](O& x) { x.botAllCards = false; }},
        {"revive", [](O& x) { x.botLoss = O::BotLoss::Revive; }},
        {"retry", [](O& x) { x.botLoss = O::BotLoss::Retry; }},
        {"skip", [](O& x) { x.botLoss = O::BotLoss::Skip; }},
        {"decline", [](O& x) { x.botLoss = O::BotLoss::Decline; }},
    };
    // Walks the list from comma to comma. In "best,skip" the comma is at 4, so the first word is
    // characters 0 to 3 and start becomes 5; the next find gives npos, and the rest, "skip", is
    // the last word.
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        const std::string_view word = std::string_view(list).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto found = std::find_if(words.begin(), words.end(), [word](const auto& w) { return w.first == word; });
        // An empty word matches nothing either, so an empty list, "best," and "best,,skip" are
        // refused. The words before the bad one have already been applied by then, but the caller
        // ends the parse with an error.
        if (found == words.end()) return false;
        found->second(o);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

const std::vector<OptionRule>& Rules() {
    // Built at the first call and unchanged afterwards, so ParseOptions can keep a pointer to an
    // entry. The order here is the order of the help.
    static const std::vector<OptionRule> rules = {
        {"--help", nullptr, "show this help", [](Options& o, const std::string&) { return o.help = true; }},
        {"--headless", nullptr, "no window; a stepped clock", [](Options& o, const std::string&) { return o.headless = true; }},
        {"--dt", "SECONDS", "frame duration of the stepped clock, 0.0001 to 1 (default 1/60); in a window, given, it replaces the real clock",
         [](Options& o, const std::string& v) {
             // dt is written before its range is tested; a refused value ends the parse with an
             // error. dt and seed are plain numbers that can't show whether they were given, so
             // dtGiven and seedGiven record it for Check.
             return o.dtGiven = ParseDouble(v, o.dt) && o.dt >= kMinFrameSeconds && o.dt <= kMaxFrameSeconds;
         }},
        {"--frames", "N", "quit after N frames",
         [](Options& o, const std::string& v) {
             int n = 0;
             // 0 is accepted here, while --levels and --at-frame start from 1. Parsing into a
             // local leaves o.frames unset when the value is refused.
             if (!ParseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--seconds", "S", "quit after S seconds of game time",
         [](Options& o, const std::string& v) {
             double s = 0;
             // ParseDouble has already refused infinities and NaN, so testing the sign is enough.
             if (!ParseDouble(v, s) || s < 0) return false;
             o.seconds = s;
             return true;
         }},
        {"--data-dir", "DIR", "persistent data folder (saves and settings)",
         [](Options& o, const std::string& v) {
             // An empty value can arrive as "--data-dir=" or as an empty argument. The other
             // options that take a file or a name refuse it in the same way.
             if (v.empty()) return false;
             o.dataDir = v;
             return true;
         }},
        {"--seed", "N", "seed of the random numbers",
         [](Options& o, const std::string& v) { return o.seedGiven = ParseNumber(v, o.seed); }},
        {"--now", "UNIX_SECONDS", "wall clock (UTC) at start",
         [](Options& o, const std::string& v) {
             int64_t t = 0;
             // The 64-bit local can hold 4294967296, so a value just past the limit is refused by
             // this test and not by the parse.
             if (!ParseNumber(v, t) || t < 0 || t > 4294967295LL) return false;
             o.now = t;
             return true;
         }},
        {"--lang", "NAME", "system language (for example French) instead of the player's own",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.lang = v;
             return true;
         }},
        {"--log", "FILE", "also write the log to FILE",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.logFile = v;
             return true;
         }},
        {"--state-json", "FILE", "write the observable state to FILE at exit",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.stateJson = v;
             return true;
         }},
        {"--script", "FILE", "timed events: lines of '<frame> EVENT' (tap, drag, back, screenshot, pause, resume)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.script = v;
             return true;
         }},
        {"--record", "FILE", "write the session (input, pauses, frame durations) to FILE, to replay it",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.record = v;
             return true;
         }},
        {"--replay", "FILE", "play a --record file again, to where it ended",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.replay = v;
             return true;
         }},
        {"--autoplay", nullptr, "a bot plays: starts, steers through the gates --bot-choice asks for, goes through the level-end screens and on",
         [](Options& o, const std::string&) { return o.autoplay = true; }},
        {"--bot-choice", "WORD[,WORD...]",
         "the --autoplay bot's choices: gates mixed (default: worst every other level, so it loses some), best or worst; "
         "collect fivefold (default) or nothanks; chests extrakeys (default) or nokeys; cards allcards "
         "(default) or onecard; a loss revive (default), retry, skip or decline",
         [](Options& o, const std::string& v) { return o.botChoiceGiven = ParseBotChoices(v, o); }},
        {"--lose-offer", "revive|retry|skip", "the lose popup's offer: the revive (default), a retry or the skip of the level",
         [](Options& o, const std::string& v) {
             // Revive is also the default, so naming it equals leaving the option out, and Check
             // lets it pass beside --record or --replay.
             if (v == "revive") o.loseOffer = Options::LoseOffer::Revive;
             else if (v == "retry") o.loseOffer = Options::LoseOffer::Retry;
             else if (v == "skip") o.loseOffer = Options::LoseOffer::Skip;
             else return false;
             return true;
         }},
        {"--levels", "N", "quit after N finished levels",
         [](Options& o, const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1) return false;
             o.levels = n;
             return true;
         }},
        {"--level", "N|NAME", "play level N (from 1) or the level of that name first; a loss plays it again, a win the next",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             // Kept as text: whether it is a number or a name isn't decided here, so a level that
             // doesn't exist is no error of this parse.
             o.level = v;
             return true;
         }},
        {"--window", "WxH", "window size in screen points (default 540x960)",
         [](Options& o, const std::string& v) {
             // ParseSize holds the bounds, and both sides are set together or not at all.
             const auto size = Platform::WindowOptions::ParseSize(v);
             if (!size) return false;
             o.windowWidth = size->x;
             o.windowHeight = size->y;
             return true;
         }},
        {"--quality", "auto|N", "the picture's quality step: auto follows the frame times (default), 0 (full) to 4 holds one",
         [](Options& o, const std::string& v) {
             // The comma expression stores -1 and returns true. The word is the one way to reach
             // -1, since the range test below refuses it as a number.
             if (v == "auto") return (o.quality = -1), true;
             int n = 0;
             if (!ParseNumber(v, n) || n < Platform::RenderQuality::kFull || n > Platform::RenderQuality::kLowest) return false;
             o.quality = n;
             return true;
         }},
        {"--scene", "NAME", "the scene after start-up instead of MainScene (Gallery: the interface's pieces)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.scene = v;
             return true;
         }},
        {"--screenshot", "FILE", "save the window's picture as PNG (at --at-frame)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.screenshot = v;
             return true;
         }},
        {"--at-frame", "N", "frame of the screenshot (default 1)",
         [](Options& o, const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1) return false;
             // Stays unset when not given, so Check can tell an explicit 1 from the default.
             o.atFrame = n;
             return true;
         }},
    };
    return rules;
}

} // namespace

namespace {
// Returns the first conflict found, or an empty string when there is none. It needs the finished
// Options, as --at-frame may stand before the --screenshot it depends on.
std::string Check(const Options& o) {
    if (o.screenshot && o.headless) return "--screenshot needs the window (drop --headless)";
    if (o.atFrame && !o.screenshot) return "--at-frame needs --screenshot";
    if (o.botChoiceGiven && !o.autoplay) return "--bot-choice needs --autoplay";
    // A recording replays the game's own offers.
    if (o.loseOffer != Options::LoseOffer::Revive && (o.record || o.replay))
        return "--lose-offer can't be recorded or replayed";
    if (o.replay) {
        // The recording brings its own input, clock, seed and language.
        const std::pair<bool, const char*> taken[] = {
            {o.record.has_value(), "--record"}, {o.script.has_value(), "--script"}, {o.autoplay, "--autoplay"},
            {o.levels.has_value(), "--levels"}, {o.seedGiven, "--seed"},        {o.now.has_value(), "--now"},
            {o.lang.has_value(), "--lang"},     {o.dtGiven, "--dt"},            {o.seconds.has_value(), "--seconds"},
            {o.level.has_value(), "--level"},
        };
        // The list's order decides which option is named, not the command line's: with both --now
        // and --seed given, it is --seed. --frames isn't in the list, so it can be combined with a
        // replay.
        for (const auto& [given, name] : taken)
            if (given) return std::string("--replay takes its input, clock and seed from the recording: drop ") + name;
    }
    // A recording keeps no level of its own: its replay plays the data folder's.
    if (o.record && o.level) return "--record starts from the data folder's level: drop --level";
    // The screenshot's own frame may be the last one: --frames 5 passes with --at-frame 5 and
    // fails with --at-frame 6. Without --at-frame the frame is 1, so just --frames 0 fails.
    if (o.screenshot && o.frames && *o.frames < o.atFrame.value_or(1))
        return "--frames " + std::to_string(*o.frames) + " ends before the screenshot's frame";
    return {};
}
} // namespace

// args must not include the program's name, since the first entry is already read as an option. An
// option given twice is applied twice, so the later value replaces the earlier one.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Splits "--name=value" at the first '=', so a value may contain more of them: "--log=a=b"
        // gives "a=b". "--log=" gives an empty value, which counts as given and is left for the
        // rule to refuse.
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const OptionRule* rule = nullptr;
        // Names must match whole; abbreviations aren't recognised. The pointer outlives the loop
        // because Rules() returns a reference to its static table.
        for (const auto& s : Rules())
            if (arg == s.name) rule = &s;
        if (!rule) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        std::string value;
        if (rule->value) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like and steps past it, so "--frames
                // -5" reaches the rule and is refused there as a bad value.
                value = args[++i];
            } else {
                result.error = std::string(rule->name) + " needs a value (" + rule->value + ")";
                return result;
            }
        } else if (inlineValue) {
            result.error = std::string(rule->name) + " takes no value";
            return result;
        }
        if (!rule->apply(result.options, value)) {
            result.error = "bad value '" + value + "' for " + rule->name + " (" + rule->value + ")";
            return result;
        }
    }
    // Runs with --help too, so a result can carry both the help flag and an error.
    result.error = Check(result.options);
    return result;
}

std::string Usage() {
    std::ostringstream out;
    out << "usage: switchback [options]\n\nPlays switchback in a window, or headless for tests and bots.\n\n";
    for (const auto& s : Rules()) {
        std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
        // Pads short entries to a common column; the test keeps resize from cutting longer ones. "
        // --bot-choice WORD[,WORD...]" has 29 characters and would lose its closing bracket.
        if (left.size() < 28) left.resize(28, ' ');
        out << left << " " << s.help << "\n";
    }
    return out.str();
}

} // namespace Runner
