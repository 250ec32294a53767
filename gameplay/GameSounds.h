#pragma once
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Brindo {

// The game's sound effects and music: pickups, gates (bonus or malus by the change of
// speed), jumps, tricks, landings, crashes, splashes into the sea and wins as they are
// announced, over a looping music track; each at its volume of the mix (GameClips::Volume). The effects are made one a
// frame from the first frame on, so none is synthesized in the middle of a ride.
class GameSounds : public Platform::Behaviour {
public:
    void Awake() override;
    void Start() override;

private:
    Platform::Coroutine MakeEffectsCR();
    void Play(std::string_view clip);
    void OnGate(float before, float after);

    Platform::AudioSource* m_effects = nullptr;
    Platform::AudioSource* m_music = nullptr;
    Platform::Subscription m_coin, m_key, m_end, m_gate, m_jump, m_trick, m_landing, m_crash, m_splash;
};

} // namespace Brindo
