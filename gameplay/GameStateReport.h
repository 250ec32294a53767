#pragma once
#include <nlohmann/json.hpp>

namespace Brindo {

// The "game" field of the runner's state report: game state, level, rider, live camera and
// the pickups of the play. Once the game manager is gone it reads as it was then.
class GameStateReport {
public:
    // Adds the field to the state report (again harmless).
    static void Register();
    // The live state, or the last one taken when there is no game manager.
    static nlohmann::json Snapshot();
    // Takes the last state now (the game manager going).
    static void Keep();

private:
    static nlohmann::json Live();
    static inline nlohmann::json s_last = nlohmann::json::object();
};

} // namespace Brindo
