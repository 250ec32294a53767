#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Object.h"

namespace Platform {

class AudioSource;
class AudioDevice;

// Mixes the playing voices through the main mixer, once per frame. Without an open
// device the voices still advance in real time, silently.
class AudioSystem : public EngineModule {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 32;

    AudioSystem();
    ~AudioSystem() override;

    // Opens the sound card (SDL); false (and silent) when there is none.
    bool OpenDevice();
    bool deviceOpen() const;

    void Play(AudioSource& source, const AudioClipPtr& clip, bool loop, float volumeScale, bool oneShot);
    void Stop(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    int voiceCount() const;
    // The voices playing `clip` now.
    int voiceCount(const AudioClipPtr& clip) const;

    // Mixes `frames` stereo frames into `out` and advances the voices.
    void Mix(float* out, int frames);

    ModuleOrder order() const override { return FrameOrder::kAudio; }
    void Tick() override;
    void OnShutdown() override;

private:
    struct Voice {
        AudioClipPtr clip;
        Ref<AudioSource> source;
        double position = 0;
        float volumeScale = 1;
        bool loop = false;
        bool oneShot = false;
        bool active = false;
    };
    std::vector<Voice> m_voices;
    std::vector<float> m_buffer;
    std::unique_ptr<AudioDevice> m_device;
    double m_lastRealtime = -1;
};

} // namespace Platform
