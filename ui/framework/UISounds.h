#pragma once
#include "app/Singleton.h"
#include "platform/core/Object.h"

namespace Platform {
class AudioSource;
}

namespace Brindo::UI {

// The interface's one sound player: the first one made plays the click of every button;
// a later one destroys its own object.
class UISounds : public Singleton<UISounds> {
public:
    Platform::Ref<Platform::AudioSource> m_clicSound;

    static UISounds* singleton() { return Instance(); }
    // Does nothing while there is no player.
    static void PlayClickSound();
};

} // namespace Brindo::UI
