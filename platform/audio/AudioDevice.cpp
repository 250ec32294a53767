/*
 * Opens SDL's default output for float samples and hands it mixed frames through SDL's queue, with
 * no audio callback. While m_device is 0, Close, QueuedFrames and Queue do nothing, so the same
 * calls work on a machine without sound. Open has to succeed first, since it also sets the channel
 * count used to turn frames into bytes.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include "platform/core/Log.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace Platform {

namespace {

#if defined(__linux__)
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA writes lines of its own to stderr on a machine without a sound card; the one line
// that matters is ours.
void SilenceAlsa() {
#if defined(__linux__)
    // RTLD_NOLOAD finds the library only if it is already in the process, so this has to run after
    // SDL has started its audio subsystem.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
    dlclose(alsa);
#endif
}

} // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(int sampleRate, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound, the game plays silently: ") + SDL_GetError());
        return false;
    }
    SilenceAlsa();
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert for the card, so Queue can keep sending the requested
    // format.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        Log::Info(std::string("No sound device, the game plays silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_channels = channels;
    // SDL opens a device paused; without this the queue would fill and not drain.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioDevice::Close() {
    if (m_device == 0) return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::QueuedFrames() const {
    if (m_device == 0) return 0;
    // Bytes to frames: 23040 queued bytes in stereo are 23040 / 8 = 2880 frames.
    return int(SDL_GetQueuedAudioSize(m_device) / (sizeof(float) * size_t(m_channels)));
}

void AudioDevice::Queue(const float* samples, int frames) {
    if (m_device == 0 || frames <= 0) return;
    SDL_QueueAudio(m_device, samples, Uint32(size_t(frames) * sizeof(float) * size_t(m_channels)));
}

} // namespace Platform
