/*
 * Builds sounds by adding layers into one sample buffer, which Finish scales and moves into a
 * clip. Layers that run past the buffer's end are cut off there.
 */
#include "platform/audio/AudioSynth.h"

#include <memory>
#include <string>
#include <utility>

namespace Platform {
namespace {

// Deterministic white noise.
struct Noise {
    uint32_t state = 0x1234567u;
    float Next() {
        // The unsigned state wraps at 32 bits; read as signed and divided by 2^31 it lands in [-1,
        // 1]. The same seed repeats the same noise.
        state = state * 1664525u + 1013904223u;
        return float(int32_t(state)) / 2147483648.0f;
    }
};

} // namespace

float AudioSynth::Note(int semitones) { return 440.0f * std::pow(2.0f, float(semitones) / 12.0f); }

float AudioSynth::Envelope(float t, float attack, float decay) {
    if (t < 0) return 0;
    // An attack of 0 skips this branch, so nothing is divided by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

AudioSynth::AudioSynth(float seconds) : m_samples(size_t(seconds * kRate), 0.0f) {}

void AudioSynth::FilteredNoise(float start, float duration, float c0, float c1, float gain, float attack, float decay,
                               uint32_t seed) {
    Noise noise{seed};
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(duration * kRate);
    float low = 0;
    for (size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        const float t = float(i) / kRate;
        const float cutoff = c0 + (c1 - c0) * (t / duration);
        // Share of the way the filter moves towards each new sample: about 0.12 at a 1000 Hz
        // cutoff.
        const float a = 1.0f - std::exp(-2 * kPi * cutoff / kRate);
        low += a * (noise.Next() - low);
        // Falls from 1 to 0 over the last 5 ms; with 2 ms left it is 0.4.
        const float fadeOut = std::min(1.0f, (duration - t) * kFadeOutRate);
        m_samples[first + i] += low * gain * Envelope(t, attack, decay) * fadeOut;
    }
}

AudioClipPtr AudioSynth::Finish(std::string_view name, float peak) {
    float max = 0;
    for (float v : m_samples) max = std::max(max, std::abs(v));
    // A silent buffer is left as it is, since its maximum of 0 can't be a divisor.
    if (max > 0)
        for (float& v : m_samples) v *= peak / max;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = kSampleRate;
    clip->samples = std::move(m_samples);
    m_samples.clear();
    return clip;
}

} // namespace Platform
