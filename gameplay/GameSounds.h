#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Brindo {

class PlayerController;

// The game's sound effects and music: pickups, gates (bonus or malus by the change of
// speed), jumps, crashes and wins, over a looping music track.
class GameSounds : public Platform::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Play(const char* clip, float volume = 1.0f);

    Platform::AudioSource* m_effects = nullptr;
    Platform::AudioSource* m_music = nullptr;
    Platform::Subscription m_coin, m_key, m_end;
    Platform::Ref<PlayerController> m_rider;
    float m_lastSpeed = 0.0f;
    bool m_wasInAir = false;
    bool m_wasCrashed = false;
};

} // namespace Brindo
