#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gameplay/track/LevelRide.h"
#include "gameplay/track/LevelRoutes.h"

namespace Brindo {

// Checks an authored level: it loads; the best-gates bot wins it in 30 to 60 seconds and
// gets going at once (twice the start speed within 8 seconds); the worst-gates bot loses it
// when it has a switch, and no ride crawls on for more than a minute; no choice of gates
// stops the rider.
class LevelChecker {
public:
    static constexpr float kMinSeconds = 30.0f;
    static constexpr float kMaxSeconds = 60.0f;
    static constexpr float kGetGoingSeconds = 8.0f;
    static constexpr float kGetGoingFactor = 2.0f; // of the start speed
    static constexpr float kMaxWorstSeconds = 60.0f;

    struct Report {
        std::string name;
        std::shared_ptr<const LevelData> level; // when it loaded
        std::string loadError;
        bool hasSwitch = false;
        int gateCount = 0, switchCount = 0, coinCount = 0, keyCount = 0;
        LevelRoutes::Report routes;
        LevelRide::Result best, worst;
        std::vector<std::string> failures;
        bool ok() const { return failures.empty(); }
    };

    static Report CheckFile(const std::string& path, float startSpeed);
    static Report CheckText(const std::string& file, const std::string& text, float startSpeed);
    // A few lines: duration, top speed, gates, switches, pickups, and the failures.
    static std::string Describe(const Report& report, bool timelines = false);
};

} // namespace Brindo
