#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace Platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = float(AudioSynth::kSampleRate);

// Deterministic white noise.
struct Noise {
    uint32_t state = 0x1234567u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(int32_t(state)) / 2147483648.0f;
    }
};

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f); }

// A soft square: odd harmonics up to the fifth.
float SoftSquare(float phase) {
    return (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5) * 0.8f;
}

float Triangle(float phase) {
    const float t = std::fmod(phase / (2 * kPi), 1.0f);
    return 4.0f * std::abs(t - 0.5f) - 1.0f;
}

// Attack then exponential decay, seconds.
float Envelope(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

struct Builder {
    std::vector<float> s;
    explicit Builder(float seconds) : s(size_t(seconds * kRate), 0.0f) {}

    // Adds a tone whose frequency glides from f0 to f1.
    template <class Wave>
    void Tone(float start, float duration, float f0, float f1, float gain, float attack, float decay, Wave wave) {
        const size_t first = size_t(start * kRate);
        const size_t count = size_t(duration * kRate);
        float phase = 0;
        for (size_t i = 0; i < count && first + i < s.size(); ++i) {
            const float t = float(i) / kRate;
            const float f = f0 + (f1 - f0) * (t / duration);
            phase += 2 * kPi * f / kRate;
            const float fadeOut = std::min(1.0f, (duration - t) * 200.0f); // no click at the end
            s[first + i] += wave(phase) * gain * Envelope(t, attack, decay) * fadeOut;
        }
    }
    // Noise through a one-pole low-pass whose cutoff glides from c0 to c1 (Hz).
    void FilteredNoise(float start, float duration, float c0, float c1, float gain, float attack, float decay,
                       uint32_t seed) {
        Noise noise{seed};
        const size_t first = size_t(start * kRate);
        const size_t count = size_t(duration * kRate);
        float low = 0;
        for (size_t i = 0; i < count && first + i < s.size(); ++i) {
            const float t = float(i) / kRate;
            const float cutoff = c0 + (c1 - c0) * (t / duration);
            const float a = 1.0f - std::exp(-2 * kPi * cutoff / kRate);
            low += a * (noise.Next() - low);
            const float fadeOut = std::min(1.0f, (duration - t) * 200.0f);
            s[first + i] += low * gain * Envelope(t, attack, decay) * fadeOut;
        }
    }
    AudioClipPtr Finish(std::string_view name, float peak = 0.9f) {
        float max = 0;
        for (float v : s) max = std::max(max, std::abs(v));
        if (max > 0)
            for (float& v : s) v *= peak / max;
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(name);
        clip->sampleRate = AudioSynth::kSampleRate;
        clip->samples = std::move(s);
        return clip;
    }
};

const auto kSine = [](float p) { return std::sin(p); };

AudioClipPtr Click() {
    Builder b(0.06f);
    b.Tone(0, 0.05f, 1800, 1200, 0.6f, 0.001f, 0.012f, kSine);
    b.FilteredNoise(0, 0.01f, 6000, 3000, 0.4f, 0.0005f, 0.003f, 7);
    return b.Finish("click", 0.7f);
}

AudioClipPtr Coin() {
    Builder b(0.35f);
    b.Tone(0, 0.07f, Note(14), Note(14), 0.5f, 0.002f, 0.08f, SoftSquare);   // B5
    b.Tone(0.07f, 0.28f, Note(19), Note(19), 0.5f, 0.002f, 0.09f, SoftSquare); // E6
    return b.Finish("coin", 0.6f);
}

AudioClipPtr Key() {
    Builder b(0.6f);
    const int notes[] = {15, 19, 22, 27}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) b.Tone(0.06f * float(i), 0.35f, Note(notes[i]), Note(notes[i]), 0.4f, 0.003f, 0.12f, Triangle);
    b.Tone(0.24f, 0.35f, Note(39), Note(39), 0.1f, 0.01f, 0.1f, kSine); // shimmer
    return b.Finish("key", 0.65f);
}

AudioClipPtr GateBonus() {
    Builder b(0.35f);
    b.Tone(0, 0.3f, 420, 1250, 0.5f, 0.005f, 0.2f, SoftSquare);
    b.Tone(0, 0.3f, 840, 2500, 0.2f, 0.005f, 0.15f, kSine);
    return b.Finish("gate_bonus", 0.6f);
}

AudioClipPtr GateMalus() {
    Builder b(0.4f);
    b.Tone(0, 0.35f, 520, 140, 0.5f, 0.005f, 0.25f, SoftSquare);
    b.Tone(0, 0.35f, 530, 145, 0.3f, 0.005f, 0.25f, SoftSquare); // detuned: sour
    return b.Finish("gate_malus", 0.6f);
}

AudioClipPtr Whoosh() {
    Builder b(0.6f);
    b.FilteredNoise(0, 0.6f, 300, 2500, 1.0f, 0.25f, 0.12f, 11);
    return b.Finish("whoosh", 0.55f);
}

AudioClipPtr Crash() {
    Builder b(0.9f);
    b.Tone(0, 0.5f, 90, 40, 0.9f, 0.002f, 0.15f, kSine);
    b.FilteredNoise(0, 0.9f, 5000, 400, 0.8f, 0.002f, 0.2f, 23);
    b.FilteredNoise(0.08f, 0.4f, 8000, 2000, 0.3f, 0.001f, 0.05f, 29); // debris
    return b.Finish("crash", 0.85f);
}

AudioClipPtr Win() {
    Builder b(1.5f);
    const int notes[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) b.Tone(0.12f * float(i), 0.5f, Note(notes[i]), Note(notes[i]), 0.35f, 0.004f, 0.18f, SoftSquare);
    for (int n : {10, 15, 19}) b.Tone(0.5f, 1.0f, Note(n), Note(n), 0.25f, 0.01f, 0.35f, Triangle); // final chord
    return b.Finish("win", 0.7f);
}

AudioClipPtr Music() {
    // Eight bars at 120 bpm: a bass line, soft chords and a hi-hat, looping without a seam.
    constexpr float beat = 0.5f;
    constexpr int beats = 16;
    Builder b(beat * beats);
    const int roots[4] = {-21, -16, -19, -14}; // C3 F3 D3 G3... as semitones from A4
    const int chord[3] = {0, 4, 7};
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = float(bar) * 4 * beat;
        for (int k = 0; k < 4; ++k) {
            const int root = roots[bar] + (k == 2 ? 12 : 0);
            b.Tone(barStart + float(k) * beat, beat * 0.9f, Note(root - 12), Note(root - 12), 0.45f, 0.01f, 0.25f, Triangle);
        }
        for (int c : chord)
            b.Tone(barStart, 4 * beat, Note(roots[bar] + 12 + c), Note(roots[bar] + 12 + c), 0.08f, 0.3f, 1.5f, kSine);
        for (int k = 0; k < 8; ++k)
            b.FilteredNoise(barStart + float(k) * beat / 2, 0.05f, 9000, 7000, k % 2 ? 0.12f : 0.06f, 0.001f, 0.015f,
                            uint32_t(100 + bar * 8 + k));
    }
    return b.Finish("music", 0.5f);
}

using Maker = AudioClipPtr (*)();
const std::map<std::string_view, Maker>& Makers() {
    static const std::map<std::string_view, Maker> makers = {
        {"click", Click}, {"coin", Coin},   {"key", Key},     {"gate_bonus", GateBonus}, {"gate_malus", GateMalus},
        {"whoosh", Whoosh}, {"crash", Crash}, {"win", Win}, {"music", Music}};
    return makers;
}

} // namespace

const std::vector<std::string_view>& AudioSynth::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, maker] : Makers()) out.push_back(name);
        return out;
    }();
    return names;
}

AudioClipPtr AudioSynth::Make(std::string_view name) {
    auto it = Makers().find(name);
    return it == Makers().end() ? nullptr : it->second();
}

AudioClipPtr AudioClips::Get(std::string_view name) {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    AudioClipPtr clip = AudioSynth::Make(name);
    if (clip) cache.emplace(std::string(name), clip);
    return clip;
}

} // namespace Platform
