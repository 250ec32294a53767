/*
 * Gives each stream its own generator state, stepped by the same algorithm as the shared one.
 * Every draw passes through NextUInt, which first checks whether Random has been seeded since the
 * stream last started. Seeds are handed out in the order of first draws, so a repeatable run needs
 * its streams to start in the same order.
 */
#include "platform/core/RandomStream.h"

#include "platform/core/Random.h"

namespace Platform {
namespace {

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 16);
}

} // namespace

void RandomStream::StartIfReseeded() {
    // The initial UINT32_MAX differs from a count of 0, so a stream starts even when InitState was
    // never called.
    if (m_seeding == Random::seedings()) return;
    m_seeding = Random::seedings();
    uint64_t x = Random::NextStreamSeed();
    for (auto& word : m_state) word = SplitMix(x);
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) m_state[0] = 1;
}

// xoshiro128**, as the shared generator.
uint32_t RandomStream::NextUInt() {
    StartIfReseeded();
    uint32_t* s = m_state;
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

float RandomStream::value() { return float(NextUInt() >> 8) / float((1u << 24) - 1); }

float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

} // namespace Platform
