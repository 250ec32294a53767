#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "gameplay/track/LevelData.h"

namespace Brindo {

// Reads and checks a level file. A bad file is rejected with one message that names the
// file and the element at fault ("level_03.json: gates[2]: a division gate with a gain of
// 0"): malformed JSON, unknown, missing or mistyped fields, values beyond the limits of
// LevelRules, and a level that breaks its rules: references to missing roads, places
// beyond a road's end, no road marked terminus, and every ride that could freeze (a road
// that ends without a way on, switches that lead back to a road already ridden, gates
// that can bring the speed to 0 or below for any choice of gates, from `startSpeed`).
class LevelLoader {
public:
    struct Result {
        std::shared_ptr<const LevelData> level;
        std::string error;
        explicit operator bool() const { return level != nullptr; }
    };

    static Result LoadFile(const std::string& path, float startSpeed);
    // `file` names the source in messages; the level's name is its stem.
    static Result LoadText(const std::string& file, std::string_view text, float startSpeed);

    // "assets/levels/level_03.json" -> "level_03".
    static std::string Stem(const std::string& path);
};

} // namespace Brindo
