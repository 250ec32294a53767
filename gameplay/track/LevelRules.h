#pragma once
#include <cstddef>
#include <string>

#include "data/NumberRange.h"

namespace Brindo {

struct LevelData;

// Every limit and rule of a level file; assets/levels/README.md lists the same for
// authors. The loader holds single values to these limits as it reads them; Check applies
// the rules that take more than one value.
class LevelRules {
public:
    // Any number of the file.
    static constexpr double kNumberLimit = 1e6;
    // Each coordinate of a position, handle or offset.
    static constexpr NumberRange kCoordinate{-1e5, 1e5};

    static constexpr size_t kMaxRoads = 64;
    static constexpr size_t kMinPoints = 2;
    static constexpr size_t kMaxPoints = 512;
    // Consecutive points of a road closer than this are the same place.
    static constexpr float kMinPointSpacing = 0.01f;
    static constexpr float kMinRoadLength = 1.0f;
    // Half-width of a road.
    static constexpr NumberRange kRoadWidth{.min = 0.0, .max = 20.0, .aboveMin = true};
    static constexpr NumberRange kPrecision{1, 5000};
    static constexpr NumberRange kSmoothness{0, 1};
    // How far past a road's end a place may still lie.
    static constexpr float kEndTolerance = 0.01f;

    // Elements of a level (a level's objects, and what the checks go through, stay bounded).
    static constexpr size_t kMaxGates = 256;
    static constexpr size_t kMaxSwitches = 64;
    static constexpr size_t kMaxTriggers = 64;   // each of aerialTriggers and landingTriggers
    static constexpr size_t kMaxCoinRows = 256;
    static constexpr size_t kMaxCoins = 2000;    // over every row
    static constexpr size_t kMaxKeys = 64;
    static constexpr size_t kMaxEvents = 64;

    static constexpr NumberRange kGain{-1000, 1000};
    // A switch's requiredSpeed when it needs none; any other must be at least 0.
    static constexpr float kNoRequiredSpeed = -1.0f;
    static constexpr NumberRange kCoinCount{1, 100};
    static constexpr NumberRange kSlowness{1, 10};
    // An event's duration and recovery, real seconds.
    static constexpr NumberRange kEventSeconds{0, 10};
    // Camera damping, seconds.
    static constexpr NumberRange kDamping{.min = 0.0};
    // Vertical field of view, degrees.
    static constexpr NumberRange kFov{1, 179};
    // Extra camera shots: a crash makes the second one live.
    static constexpr size_t kMinCaptures = 2;

    // The rules on the level as a whole: "" when it keeps them, else "<element>: <problem>".
    static std::string Check(const LevelData& level, float startSpeed);
};

} // namespace Brindo
