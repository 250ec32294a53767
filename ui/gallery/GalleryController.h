#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform::UI {
class Text;
}

namespace Brindo::UI {
class AUIManager;
class CurrencyCounter;
class PushButton;
}

namespace Brindo::UI::Gallery {

// Runs the gallery: its buttons open the next panel, a queue of popups and the processing
// overlay, pay and spend coins (the money overlay counts), switch reward offers on and off
// (a stand-in for a lost connection) and count holds; the counters panel's counters count
// on their own.
class GalleryController : public Platform::Behaviour {
public:
    static constexpr float kProcessingSeconds = 2.0f;
    static constexpr uint64_t kCoinsPaid = 250;
    static constexpr uint64_t kCoinsSpent = 100;
    static constexpr float kCountEvery = 2.5f;  // seconds between the counters' new amounts

    // Authored.
    Platform::Ref<AUIManager> m_uiManager;
    Platform::Ref<PushButton> m_nextButton, m_popupsButton, m_processingButton, m_payButton;
    Platform::Ref<PushButton> m_holdButton, m_offersButton, m_backButton, m_spendButton;
    Platform::Ref<Platform::UI::Text> m_holdCaption;
    Platform::Ref<CurrencyCounter> m_scoreCounter, m_distanceCounter;

    int holds() const { return m_holds; }
    bool offersOn() const { return m_offersOn; }

    void Start() override;
    void OnDestroy() override;

private:
    void OpenPopups();
    void ToggleOffers();
    void CountHold();
    Platform::Coroutine ProcessingCR();
    Platform::Coroutine CountersCR();

    Platform::Subscription m_next, m_popups, m_processing, m_pay, m_hold, m_offers, m_back, m_spend;
    int m_holds = 0;
    bool m_offersOn = true;
};

} // namespace Brindo::UI::Gallery
