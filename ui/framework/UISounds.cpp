/*
 * Picks the single player's audio source for the requested sound and starts it; the click shortcut
 * takes the same path.
 */
#include "ui/framework/UISounds.h"

#include "platform/audio/AudioSource.h"

namespace Brindo::UI {

void UISounds::PlayClickSound() { Play(Sound::Click); }

void UISounds::Play(Sound sound) {
    UISounds* sounds = Instance();
    if (!sounds) return;
    // Stays null for a value outside the enum, so nothing plays.
    Platform::AudioSource* source = nullptr;
    switch (sound) {
    case Sound::Click: source = sounds->m_clicSound.get(); break;
    case Sound::Coins: source = sounds->m_coinsSound.get(); break;
    case Sound::Reward: source = sounds->m_rewardSound.get(); break;
    case Sound::Flip: source = sounds->m_flipSound.get(); break;
    }
    if (source) source->Play();
}

} // namespace Brindo::UI
