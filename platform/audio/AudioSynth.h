#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform {

// Makes a mono clip by code: tones and filtered noise laid over a silent buffer of a given
// length, then scaled to a peak.
class AudioSynth {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kPi = 3.14159265358979f;

    // Wave shapes of a phase in radians, in [-1, 1].
    struct Sine {
        float operator()(float phase) const { return std::sin(phase); }
    };
    // A soft square: odd harmonics up to the fifth.
    struct SoftSquare {
        float operator()(float phase) const {
            return (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5) * 0.8f;
        }
    };
    struct Triangle {
        float operator()(float phase) const {
            const float t = std::fmod(phase / (2 * kPi), 1.0f);
            return 4.0f * std::abs(t - 0.5f) - 1.0f;
        }
    };

    // The frequency of the note `semitones` above A4 (440 Hz; below for negative values).
    static float Note(int semitones);
    // Attack then exponential decay, in seconds.
    static float Envelope(float t, float attack, float decay);

    explicit AudioSynth(float seconds);

    // Adds a tone from `start` for `duration` seconds whose frequency glides from f0 to f1.
    template <class Wave>
    void Tone(float start, float duration, float f0, float f1, float gain, float attack, float decay, Wave wave) {
        const size_t first = size_t(start * kRate);
        const size_t count = size_t(duration * kRate);
        float phase = 0;
        for (size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
            const float t = float(i) / kRate;
            const float f = f0 + (f1 - f0) * (t / duration);
            phase += 2 * kPi * f / kRate;
            const float fadeOut = std::min(1.0f, (duration - t) * kFadeOutRate); // no click at the end
            m_samples[first + i] += wave(phase) * gain * Envelope(t, attack, decay) * fadeOut;
        }
    }
    // Adds deterministic noise (from `seed`) through a one-pole low-pass whose cutoff glides
    // from c0 to c1 (Hz).
    void FilteredNoise(float start, float duration, float c0, float c1, float gain, float attack, float decay,
                       uint32_t seed);
    // The clip, scaled so that its loudest sample is `peak`; the synth is left empty.
    AudioClipPtr Finish(std::string_view name, float peak = 0.9f);

private:
    static constexpr float kRate = float(kSampleRate);
    static constexpr float kFadeOutRate = 200.0f; // per second, over a sound's last samples
    std::vector<float> m_samples;
};

} // namespace Platform
