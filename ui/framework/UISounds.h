#pragma once
#include "app/Singleton.h"
#include "platform/core/Object.h"

namespace Platform {
class AudioSource;
}

namespace Brindo::UI {

// The interface's one sound player (Instance()): the click of every button and the sounds of
// the rewards.
class UISounds : public Singleton<UISounds> {
public:
    enum class Sound { Click, Coins, Reward, Flip };

    Platform::Ref<Platform::AudioSource> m_clicSound;
    Platform::Ref<Platform::AudioSource> m_coinsSound;   // coins paid out
    Platform::Ref<Platform::AudioSource> m_rewardSound;  // an item, a chest, a completed gauge
    Platform::Ref<Platform::AudioSource> m_flipSound;    // a card turned, a panel sliding in

    // Each does nothing while there is no player or no source for the sound.
    static void PlayClickSound();
    static void Play(Sound sound);
};

} // namespace Brindo::UI
