#pragma once
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/AUITopCanvas.h"

namespace Brindo::UI {

class CurrencyCounter;

// The coins and gems at the top of the screen: two counters that follow the player's
// balances and slide in and out with the overlay. The gem counter takes part only while
// its object is on.
class MoneyTopCanvas : public AUITopCanvas {
public:
    Platform::Ref<CurrencyCounter> m_softCounter;
    Platform::Ref<CurrencyCounter> m_hardCounter;

    using AUITopCanvas::Visible;
    // Shows the balances as they are now and slides the counters in or out.
    void Visible(bool value) override;

    // Counts to a new balance.
    void UpdateSoftDisplay(uint64_t amount);
    void UpdateHardDisplay(uint64_t amount);
    // Tells the player there are not enough of them.
    void ShakeSoftDisplay();
    void ShakeHardDisplay();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    CurrencyCounter* hardCounter() const;

    Platform::Subscription m_softChange;
    Platform::Subscription m_hardChange;
};

} // namespace Brindo::UI
