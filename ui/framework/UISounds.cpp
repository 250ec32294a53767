#include "ui/framework/UISounds.h"

#include "platform/audio/AudioSource.h"

namespace Brindo::UI {

void UISounds::PlayClickSound() {
    if (UISounds* sounds = Instance())
        if (auto* source = sounds->m_clicSound.get()) source->Play();
}

} // namespace Brindo::UI
