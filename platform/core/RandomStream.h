#pragma once
#include <cstdint>

namespace Platform {

// Random numbers of its own, for effects whose draws must not shift the game's shared ones
// (a particle system that sleeps or is drawn with fewer particles). A stream starts at its
// first draw after Random::InitState(seed), from that seed and the count of streams started
// since, so a seeded run repeats without drawing from the shared state.
class RandomStream {
public:

    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // The unit fraction in [0, 1], both ends included.
    float value();
    uint32_t NextUInt();

private:
    void StartIfReseeded();

    uint32_t m_state[4] = {};
    uint32_t m_seeding = UINT32_MAX; // Random::seedings() when started
};

} // namespace Platform
