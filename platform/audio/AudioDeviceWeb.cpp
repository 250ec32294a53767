/*
 * Streams mixed samples to one OpenAL source through a fixed set of buffers. Queue takes back the
 * buffers the source has finished, fills a free one with 16-bit samples and appends it to the
 * source. m_queuedFrames mirrors the source's queue in order and has to change together with it,
 * because QueuedFrames adds up its entries. Until Open succeeds m_device is 0, and samples given
 * to Queue are ignored.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace Platform {
namespace {
// Buffers that circle between the mixer and the source; each holds one frame's mix.
constexpr int kBuffers = 16;
} // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(int sampleRate, int channels) {
    if (m_device != 0) return true;
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("No sound: the browser has no Web Audio");
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return false;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    m_freeBuffers.resize(kBuffers);
    alGenBuffers(kBuffers, m_freeBuffers.data());
    if (alGetError() != AL_NO_ERROR || source == 0) {
        Log::Warning("No sound: OpenAL refused a source");
        // A context must not be current when it is destroyed, and has to be gone before its device
        // closes. Close ends in the same order.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        m_freeBuffers.clear();
        return false;
    }
    // The members are set only once everything has succeeded, so after a failure m_device is still
    // 0.
    m_alDevice = device;
    m_alContext = context;
    m_device = source;
    m_channels = channels;
    m_sampleRate = sampleRate;
    m_queuedFrames.clear();
    m_queuedFrames.reserve(kBuffers);
    return true;
}

void AudioDevice::Close() {
    if (m_device == 0) return;
    ALuint source = m_device;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    Reclaim();
    alDeleteBuffers(ALsizei(m_freeBuffers.size()), m_freeBuffers.data());
    m_freeBuffers.clear();
    m_queuedFrames.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_alContext));
    alcCloseDevice(static_cast<ALCdevice*>(m_alDevice));
    m_alContext = m_alDevice = nullptr;
    m_device = 0;
}

void AudioDevice::Reclaim() {
    ALint processed = 0;
    alGetSourcei(m_device, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL unqueues the oldest buffer first, which is why the front entry of m_queuedFrames goes
    // with it.
    for (; processed > 0 && !m_queuedFrames.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_device, 1, &buffer);
        m_freeBuffers.push_back(buffer);
        m_queuedFrames.erase(m_queuedFrames.begin());
    }
}

int AudioDevice::QueuedFrames() const {
    if (m_device == 0) return 0;
    ALint processed = 0;
    alGetSourcei(m_device, AL_BUFFERS_PROCESSED, &processed);
    int frames = 0;
    // Finished buffers stay at the front until Reclaim runs, so they are skipped here. With
    // entries 800, 800, 800 and one processed, 1600 frames are left; a partly played buffer counts
    // in full.
    for (size_t i = size_t(std::max(processed, 0)); i < m_queuedFrames.size(); ++i) frames += m_queuedFrames[i];
    return frames;
}

void AudioDevice::Queue(const float* samples, int frames) {
    if (m_device == 0 || frames <= 0) return;
    Reclaim();
    if (m_freeBuffers.empty()) return; // the queue is full: this mix is dropped
    const size_t count = size_t(frames) * size_t(m_channels);
    m_pcm.resize(count);
    // Clamping first keeps the product within int16_t: 0.5 becomes 16384, and both 1.0 and 1.7
    // become 32767.
    for (size_t i = 0; i < count; ++i)
        m_pcm[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    const ALuint buffer = m_freeBuffers.back();
    m_freeBuffers.pop_back();
    // OpenAL copies the samples during this call, so m_pcm can be reused for the next mix.
    alBufferData(buffer, m_channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_pcm.data(),
                 ALsizei(count * sizeof(int16_t)), m_sampleRate);
    alSourceQueueBuffers(m_device, 1, &buffer);
    m_queuedFrames.push_back(frames);
    ALint state = 0;
    alGetSourcei(m_device, AL_SOURCE_STATE, &state);
    // A source that has played its whole queue stops, and queueing more does not restart it.
    if (state != AL_PLAYING) alSourcePlay(m_device); // first queue, or after running dry
}

} // namespace Platform
