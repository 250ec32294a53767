/*
 * Passes a component's play and stop requests to AudioSystem, which holds the playing voices.
 * Starting a sound needs an active, enabled component; stopping and asking also work when the
 * module is absent.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Platform {

void AudioSource::Play() {
    if (isActiveAndEnabled()) Engine::Current().GetModule<AudioSystem>().Play(*this, clip, loop, 1.0f, false);
}

void AudioSource::Stop() {
    if (auto* audio = Engine::FindModule<AudioSystem>()) audio->Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (isActiveAndEnabled()) Engine::Current().GetModule<AudioSystem>().Play(*this, oneShot, false, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    const auto* audio = Engine::FindModule<AudioSystem>();
    return audio && audio->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    // This runs at each enabling, so a re-enabled source starts its clip again.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Platform
