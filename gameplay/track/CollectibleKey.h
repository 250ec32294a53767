#pragma once
#include "gameplay/track/Collectible.h"
#include "platform/core/Event.h"

namespace Brindo {

// A key on the road.
class CollectibleKey : public Collectible {
public:
    // Raised once per key picked up.
    static inline Platform::Event<> onKeyCollected;

    void InvokeCollectedAction() override { onKeyCollected.Raise(); }
};

} // namespace Brindo
