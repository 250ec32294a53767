#pragma once
#include <cstdlib>
#include <string>
#include <vector>

// The authored levels that the tests playing the real game ride, or every level when
// SWITCHBACK_SOAK is set (scripts/soak). Numbers from 1, as the runner's --level takes them.
namespace PlayedLevels {

// Every kind of track: no switch, a first jump, a branch with a jump of its own, forks and
// three jumps, hairpins on slopes, the fastest with five jumps.
inline const std::vector<int> kRides = {1, 3, 8, 12, 19, 30};

inline bool Soak() {
    const char* soak = std::getenv("SWITCHBACK_SOAK");
    return soak && *soak && std::string(soak) != "0";
}

// Whether a test of `chosen` levels plays level `number` in this run.
inline bool Plays(int number, const std::vector<int>& chosen) {
    if (Soak()) return true;
    for (int n : chosen)
        if (n == number) return true;
    return false;
}

} // namespace PlayedLevels
