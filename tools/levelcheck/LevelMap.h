#pragma once
#include <string>

#include "gameplay/track/LevelChecker.h"
#include "gameplay/track/LevelData.h"

// A level drawn from above as a PNG, to judge it without riding it: the roads (jumps' air
// paths dashed), gates with their labels (blue helps, red hurts), switches (the speed a jump
// needs, arrows for forks and joins), crash points, landings, coins, keys, the finisher, the
// best bot's path coloured by its speed and the worst bot's up to where it ended.
class LevelMap {
public:
    // Longest side of the picture, pixels.
    static constexpr float kMaxPixels = 1100.0f;
    static constexpr float kMaxScale = 4.0f; // pixels per world unit

    // False with the reason in `error` when the file can't be written.
    static bool Write(const std::string& path, const Brindo::LevelData& level, const Brindo::LevelChecker::Report& report,
                      std::string& error);
};
