#pragma once
#include "gameplay/track/Collectible.h"
#include "platform/core/Event.h"

namespace Brindo {

// A coin on the road; paid when the level is won.
class CollectibleSoftCurrency : public Collectible {
public:
    // Raised once per coin picked up.
    static inline Platform::Event<> onSoftCurrencyCollected;

    void InvokeCollectedAction() override { onSoftCurrencyCollected.Raise(); }
};

} // namespace Brindo
