#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Platform {

// Plays clips into a mixer group ("Sfx" by default).
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    std::string outputGroup = "Sfx";
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform
