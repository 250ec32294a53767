#pragma once
#include "app/Singleton.h"
#include "platform/core/Object.h"

namespace Platform {
class AudioSource;
}

namespace Brindo::UI {

// The interface's one sound player (Instance()): it plays the click of every button.
class UISounds : public Singleton<UISounds> {
public:
    Platform::Ref<Platform::AudioSource> m_clicSound;

    // Does nothing while there is no player.
    static void PlayClickSound();
};

} // namespace Brindo::UI
