/*
 * Judges one level and words the verdict. CheckFile reads the text and passes it to CheckText,
 * which loads it and goes on to Analyse only if loading succeeded. Analyse builds the geometry,
 * then the routes, then the ride, since each one needs those before it. Every problem ends up as a
 * string in the report's failures, and ok() is simply that list being empty, so a new check only
 * has to push a message. Describe turns a finished report into text.
 */
#include "gameplay/track/LevelChecker.h"

#include <cmath>
#include <sstream>

#include "gameplay/track/CollectibleManager.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelLoader.h"
#include "platform/core/Files.h"

namespace Brindo {

namespace {

// Measures first, then judges. The checks don't stop at the first problem, so one level can
// collect several failures.
void Analyse(LevelChecker::Report& report, const LevelData& level, float startSpeed) {
    const LevelGeometry geometry(level);
    const LevelRoutes routes(level, geometry);
    const LevelRide ride(level, geometry, routes);
    report.hasSwitch = !level.switches.empty();
    report.gateCount = int(level.gates.size());
    report.switchCount = int(level.switches.size());
    report.keyCount = int(level.keys.size());
    // Counts the positions RowPositions returns rather than adding up row.count, which is a float,
    // so the total follows what is laid on the row's curve.
    for (const CoinRowData& row : level.coins)
        report.coinCount += int(CollectibleManager::RowPositions(geometry.RowCurve(row), row.count).size());
    report.routes = routes.Explore(startSpeed);
    // A start speed of 10 makes this 20. Both bots ride with the same threshold.
    const float fast = LevelChecker::kGetGoingFactor * startSpeed;
    report.best = ride.Run(LevelRide::Bot::Best, startSpeed, fast);
    report.worst = ride.Run(LevelRide::Bot::Worst, startSpeed, fast);

    // An empty error means the routes were explored without one; each overlap becomes a failure of
    // its own.
    if (!report.routes.error.empty()) report.failures.push_back(report.routes.error);
    for (const std::string& overlap : report.routes.overlaps) report.failures.push_back(overlap);
    // The length is judged only for a won ride, since a lost one has already failed. Both bounds
    // pass: 30 s is accepted, 29.9 s is not.
    if (report.best.outcome != LevelRide::Outcome::Won)
        report.failures.push_back("the best-gates bot does not win: " + report.best.detail);
    else if (report.best.seconds < LevelChecker::kMinSeconds || report.best.seconds > LevelChecker::kMaxSeconds)
        report.failures.push_back("the best ride lasts " + LevelRide::Fixed(report.best.seconds) + " s, outside " +
                                  LevelRide::Fixed(LevelChecker::kMinSeconds, 0) + " to " + LevelRide::Fixed(LevelChecker::kMaxSeconds, 0) + " s");
    // A negative fastAt means the speed was not reached, so the range is tested as a whole and
    // then negated; testing only the upper bound would let -1 through.
    if (report.best.outcome == LevelRide::Outcome::Won &&
        !(report.best.fastAt >= 0.0f && report.best.fastAt <= LevelChecker::kGetGoingSeconds))
        report.failures.push_back("the best ride is slow to get going: not at " +
                                  LevelRide::Fixed(LevelChecker::kGetGoingFactor * startSpeed, 0) + " within " +
                                  LevelRide::Fixed(LevelChecker::kGetGoingSeconds, 0) + " s");
    // Applies whatever the outcome, a win included; exactly 60 s still passes.
    if (report.worst.seconds > LevelChecker::kMaxWorstSeconds)
        report.failures.push_back("the worst ride crawls on for " + LevelRide::Fixed(report.worst.seconds) + " s (at most " +
                                  LevelRide::Fixed(LevelChecker::kMaxWorstSeconds, 0) + " s)");
    // Without a switch the worst bot may win, and that is no failure.
    if (report.hasSwitch && report.worst.outcome == LevelRide::Outcome::Won)
        report.failures.push_back("the worst-gates bot wins a level with a switch");
    // Losing is fine for this bot, but the ride has to come to an end: these three outcomes mean
    // it did not.
    if (report.worst.outcome == LevelRide::Outcome::Stuck || report.worst.outcome == LevelRide::Outcome::Stopped ||
        report.worst.outcome == LevelRide::Outcome::TimedOut)
        report.failures.push_back("the worst-gates ride freezes: " + report.worst.detail);
}
} // namespace

LevelChecker::Report LevelChecker::CheckText(const std::string& file, const std::string& text, float startSpeed) {
    Report report;
    report.name = LevelLoader::Stem(file);
    const LevelLoader::Result loaded = LevelLoader::LoadText(file, text, startSpeed);
    if (!loaded) {
        // The error goes into failures as well, because ok() looks only there. The routes and
        // rides keep their default values.
        report.loadError = loaded.error;
        report.failures.push_back(loaded.error);
        return report;
    }
    // The report shares ownership, so the level outlives the loader's result.
    report.level = loaded.level;
    Analyse(report, *loaded.level, startSpeed);
    return report;
}

LevelChecker::Report LevelChecker::CheckFile(const std::string& path, float startSpeed) {
    const std::optional<std::string> text = Platform::Files::ReadText(path);
    // An unreadable file still gives a named report, so a caller checking many levels can carry
    // on.
    if (!text) {
        Report report;
        report.name = LevelLoader::Stem(path);
        report.loadError = report.name + ".json: cannot be read (" + path + ")";
        report.failures.push_back(report.loadError);
        return report;
    }
    return CheckText(path, *text, startSpeed);
}

std::string LevelChecker::Describe(const Report& report, bool timelines) {
    std::ostringstream out;
    out << report.name << (report.ok() ? "  ok" : "  FAILED") << "\n";
    // After a load error nothing was ridden, so these lines would only show defaults.
    if (report.loadError.empty()) {
        const LevelRide::Result& b = report.best;
        const LevelRide::Result& w = report.worst;
        out << "  best:  " << LevelRide::OutcomeName(b.outcome) << " in " << LevelRide::Fixed(b.seconds) << " s (" << LevelRide::Fixed(b.gameSeconds)
            << " s game time), top speed " << LevelRide::Fixed(b.topSpeed) << ", end speed " << LevelRide::Fixed(b.endSpeed)
            << (b.fastAt >= 0.0f ? ", going at " + LevelRide::Fixed(b.fastAt) + " s" : "") << "\n";
        out << "         gates " << b.gates << "/" << report.gateCount << ", switches " << b.switches << "/"
            << report.switchCount << ", jumps " << b.jumps << ", coins " << b.coins << "/" << report.coinCount << ", keys "
            << b.keys << "/" << report.keyCount << (b.finisher ? ", finisher" : "") << "\n";
        out << "  worst: " << LevelRide::OutcomeName(w.outcome) << " after " << LevelRide::Fixed(w.seconds) << " s, top speed "
            << LevelRide::Fixed(w.topSpeed) << " (" << w.detail << ")\n";
        out << "  every choice: speed " << LevelRide::Fixed(report.routes.minSpeed) << " to " << LevelRide::Fixed(report.routes.maxSpeed) << ", "
            << report.routes.wins << " winning route(s)";
        // Small drift is left out; 0.04 prints nothing, 0.06 does.
        if (b.maxDrift > 0.05f) out << ", switch offset up to " << LevelRide::Fixed(b.maxDrift, 2);
        out << "\n";
        if (timelines) {
            for (const std::string& line : b.timeline) out << "    best  " << line << "\n";
            for (const std::string& line : w.timeline) out << "    worst " << line << "\n";
        }
    }
    // Printed outside the block above, so a load error shows up here too.
    for (const std::string& failure : report.failures) out << "  ! " << failure << "\n";
    return out.str();
}

} // namespace Brindo
