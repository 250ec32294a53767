/*
 * Keeps a fixed pool of voices and mixes them into stereo frames for the device. Play fills a
 * voice, Mix reads its clip at the source's current pitch, volume and group gain, and Tick decides
 * how many frames are due. With an open device the amount follows its queue; without one it
 * follows the clock, so sounds still end on time.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Time.h"

namespace Platform {
namespace {
constexpr double kLeadSeconds = 0.06; // how far ahead of the card the queue is kept
}

AudioSystem::AudioSystem() : m_voices(kMaxVoices) {
    m_buffer.resize(size_t(AudioSynth::kSampleRate) * kChannels / 4); // a quarter second
}

// Defined here because the header only declares AudioDevice, and unique_ptr needs the full type to
// delete it.
AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
    if (m_device) return true;
    auto device = std::make_unique<AudioDevice>();
    if (!device->Open(AudioSynth::kSampleRate, kChannels)) return false;
    m_device = std::move(device);
    return true;
}

bool AudioSystem::deviceOpen() const { return m_device && m_device->isOpen(); }

void AudioSystem::Play(AudioSource& source, const AudioClipPtr& clip, bool loop, float volumeScale, bool oneShot) {
    if (!clip || clip->samples.empty()) return;
    // A source has at most one voice that isn't a one-shot, so the old one ends first. One-shots
    // overlap freely. A null or empty clip returned above, leaving the current sound playing.
    if (!oneShot) Stop(source);
    Voice* slot = nullptr;
    for (auto& v : m_voices)
        if (!v.active) {
            slot = &v;
            break;
        }
    if (!slot) { // steal the voice closest to its end
        // Progress is compared as a fraction of the clip: 9000 of 10000 samples (0.9) is taken
        // before 24000 of 48000 (0.5). Every voice is active here and Play refuses empty clips, so
        // the division is sound.
        slot = &*std::max_element(m_voices.begin(), m_voices.end(), [](const Voice& a, const Voice& b) {
            return a.position / double(a.clip->samples.size()) < b.position / double(b.clip->samples.size());
        });
    }
    *slot = Voice{clip, Ref<AudioSource>(&source), 0.0, volumeScale, loop, oneShot, true};
}

void AudioSystem::Stop(const AudioSource& source) {
    for (auto& v : m_voices)
        if (v.active && !v.oneShot && v.source.get() == &source) v.active = false;
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    for (const auto& v : m_voices)
        if (v.active && v.source.get() == &source) return true;
    return false;
}

int AudioSystem::voiceCount() const {
    int n = 0;
    for (const auto& v : m_voices) n += v.active ? 1 : 0;
    return n;
}

int AudioSystem::voiceCount(const AudioClipPtr& clip) const {
    int n = 0;
    for (const auto& v : m_voices) n += v.active && v.clip == clip ? 1 : 0;
    return n;
}

void AudioSystem::Mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    const AudioMixer& mixer = AudioMixer::Main();
    for (auto& v : m_voices) {
        if (!v.active) continue;
        AudioSource* source = v.source.get();
        // The source no longer exists, so its voice is freed, one-shots included.
        if (!source) {
            v.active = false;
            continue;
        }
        const auto& samples = v.clip->samples;
        // Clip samples per output frame: a 24000 Hz clip at pitch 1 steps by 0.5 and repeats each
        // sample. The floor of 0.01 keeps a voice moving forward at zero or negative pitch.
        const double step = double(v.clip->sampleRate) / AudioSynth::kSampleRate * std::max(0.01f, source->pitch);
        const float gain = source->volume * v.volumeScale * mixer.Gain(source->outputGroup);
        for (int i = 0; i < frames; ++i) {
            size_t index = size_t(v.position);
            if (index >= samples.size()) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                // Keeps the fraction across the loop: position 1000.5 in a clip of 1000 samples
                // becomes 0.5.
                v.position = std::fmod(v.position, double(samples.size()));
                index = size_t(v.position);
            }
            const float sample = samples[index] * gain;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            v.position += step;
        }
    }
    // Clamping waits until the voices are summed, so loud ones can still cancel each other out.
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioSystem::Tick() {
    const double now = Time::realtimeSinceStartupAsDouble();
    // The first tick has no earlier time to compare with and counts as 0 seconds.
    const double elapsed = m_lastRealtime < 0 ? 0.0 : std::max(0.0, now - m_lastRealtime);
    m_lastRealtime = now;
    const int capacity = int(m_buffer.size() / kChannels);
    int frames;
    if (deviceOpen()) {
        // Tops the queue up to 2880 frames: with 1000 waiting, 1880 are mixed. A queue already
        // that long gives zero or less, and nothing is mixed.
        frames = int(kLeadSeconds * AudioSynth::kSampleRate) - m_device->QueuedFrames();
    } else {
        frames = int(std::lround(elapsed * AudioSynth::kSampleRate));
    }
    while (frames > 0) {
        // The buffer holds 12000 frames, so a silent gap of half a second (24000 frames) takes two
        // passes.
        const int chunk = std::min(frames, capacity);
        Mix(m_buffer.data(), chunk);
        if (deviceOpen()) m_device->Queue(m_buffer.data(), chunk);
        frames -= chunk;
    }
}

void AudioSystem::OnShutdown() {
    for (auto& v : m_voices) v.active = false;
    m_device.reset();
}

} // namespace Platform
