#pragma once
#include <cstdint>

namespace Platform {

// Seedable uniform random numbers shared by the whole game.
class Random {
public:
    static void InitState(uint32_t seed);
    // A whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // The unit fraction in [0, 1], both ends included.
    static float value();
    static uint32_t NextUInt();

    // The generator's whole state, to draw numbers aside and put it back as it was.
    struct State {
        uint32_t words[4];
    };
    static State state();
    static void state(const State& value);
    // The seed of the next RandomStream: from the seed given to InitState and the count of
    // streams seeded since, without drawing from the shared numbers.
    static uint64_t NextStreamSeed();
    // Counts the calls to InitState.
    static uint32_t seedings();
};

} // namespace Platform
