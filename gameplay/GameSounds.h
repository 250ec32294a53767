#pragma once
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Brindo {

// The game's sound effects and music: pickups, gates (bonus or malus by the change of
// speed), jumps, crashes and wins as they are announced, over a looping music track.
class GameSounds : public Platform::Behaviour {
public:
    void Awake() override;
    void Start() override;

private:
    void Play(std::string_view clip, float volume = 1.0f);
    void OnGate(float before, float after);

    Platform::AudioSource* m_effects = nullptr;
    Platform::AudioSource* m_music = nullptr;
    Platform::Subscription m_coin, m_key, m_end, m_gate, m_jump, m_crash;
};

} // namespace Brindo
