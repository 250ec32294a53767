/*
 * Holds the game's one shared xoshiro128** generator in file-level state. Random::InitState fills
 * that state from the seed, and the integer and float draws all step it through NextUInt.
 * NextStreamSeed hands seeds to separate streams from the seed and a counter, so it leaves the
 * shared sequence where it was.
 */
#include "platform/core/Random.h"

namespace Platform {
namespace {
// xoshiro128** state
uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
uint64_t seedGiven = 0;
uint64_t streamsMade = 0;
uint32_t seedingCount = 0;

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 16);
}
} // namespace

void Random::InitState(uint32_t seed) {
    seedGiven = seed;
    streamsMade = 0;
    // RandomStream compares this count, not the seed, so giving the same seed again still restarts
    // the streams.
    ++seedingCount;
    uint64_t x = seed;
    for (auto& word : s) word = SplitMix(x);
    // From an all-zero state the generator would return 0 forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

Random::State Random::state() { return {{s[0], s[1], s[2], s[3]}}; }

void Random::state(const State& value) {
    for (int i = 0; i < 4; ++i) s[i] = value.words[i];
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

uint64_t Random::NextStreamSeed() {
    // Far from the shared state's own SplitMix sequence of the same seed.
    return (seedGiven << 32) ^ (++streamsMade * 0xD1B54A32D192ED03ull);
}

uint32_t Random::seedings() { return seedingCount; }

int Random::Range(int min, int maxExclusive) {
    // An empty range makes no draw, so the sequence doesn't advance.
    if (maxExclusive <= min) return min;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    // Scales the draw by the span and keeps the high half: in Range(0, 10), a draw of 0x80000000
    // gives 5.
    return int(int64_t(min) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps so that both 0 and 1 can come out.
    return float(NextUInt() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

} // namespace Platform
