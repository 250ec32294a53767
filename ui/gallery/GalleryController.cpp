/*
 * Wires a demo screen's buttons to the UI manager and the application manager, and feeds two
 * counters with sample amounts. Start opens the first panel, subscribes the button handlers and
 * then launches the counter loop; OnDestroy cancels the subscriptions. References are looked up
 * again at the moment of use, in handlers and after coroutine waits, because their objects may be
 * gone by then.
 */
#include "ui/gallery/GalleryController.h"

#include "app/ApplicationManager.h"
#include "platform/services/HeadlessReachability.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/InformationPopup.h"
#include "ui/framework/LeaveGamePopup.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/PushButton.h"
#include "ui/gallery/GalleryPanels.h"

namespace Brindo::UI::Gallery {
namespace {

constexpr const char* kGiftTitle = "Daily gift";
constexpr const char* kGiftMessage = "Come back tomorrow for another gift!";
constexpr const char* kProcessingMessage = "Connecting...";
constexpr const char* kOffersOn = "Offers on";
constexpr const char* kOffersOff = "Offers off";
// Both lists must have the same length: CountersCR wraps its index by this one and uses it for
// both.
constexpr uint64_t kScoreSteps[] = {1250, 980, 48000, 1234567, 15};
constexpr uint64_t kDistanceSteps[] = {320, 2400, 999, 125000, 60};

// An unassigned button yields an empty subscription, so a layout without it still starts and
// OnDestroy treats it like the others.
template <class F>
Platform::Subscription OnClick(const Platform::Ref<PushButton>& button, F&& action) {
    PushButton* b = button.get();
    return b ? b->onClick.Subscribe(std::forward<F>(action)) : Platform::Subscription();
}

} // namespace

void GalleryController::Start() {
    // Without a manager nothing is wired, not even the coin and hold buttons, and the counters
    // don't start.
    AUIManager* manager = m_uiManager.get();
    if (!manager) return;
    manager->OpenPanel<ButtonsPanel>(0.0f, false, true, false, false, true);
    manager->ShowTopCanvas<MoneyTopCanvas>();

    // The next panel waits for this one to hide: the current panel changes late.
    m_next = OnClick(m_nextButton, [this] {
        if (AUIManager* m = m_uiManager.get()) m->OpenPanel<CountersPanel>(0.0f, false, true, false, false, false);
    });
    m_back = OnClick(m_backButton, [this] {
        if (AUIManager* m = m_uiManager.get()) m->Back(false);
    });
    m_popups = OnClick(m_popupsButton, [this] { OpenPopups(); });
    m_processing = OnClick(m_processingButton, [this] { StartCoroutine(ProcessingCR()); });
    m_pay = OnClick(m_payButton, [] { ApplicationManager::AddSoftCurrency(kCoinsPaid); });
    m_spend = OnClick(m_spendButton, [] { ApplicationManager::RemoveSoftCurrency(kCoinsSpent); });
    m_hold = OnClick(m_holdButton, [this] { CountHold(); });
    m_offers = OnClick(m_offersButton, [this] { ToggleOffers(); });
    StartCoroutine(CountersCR());
}

void GalleryController::OnDestroy() {
    // Handlers that capture `this` must not outlive it, so a new subscription member belongs in
    // this list too.
    for (Platform::Subscription* s : {&m_next, &m_popups, &m_processing, &m_pay, &m_hold, &m_offers, &m_back, &m_spend})
        s->Cancel();
}

void GalleryController::OpenPopups() {
    AUIManager* manager = m_uiManager.get();
    if (!manager) return;
    auto* gift = manager->OpenPopup<InformationPopup>(0.0f, false);
    gift->title(kGiftTitle);
    gift->message(kGiftMessage);
    // Waits in the queue until the first one closes.
    manager->OpenPopup<LeaveGamePopup>(0.0f, false);
}

void GalleryController::ToggleOffers() {
    // The cast below succeeds only with the headless service; with another one just this flag and
    // the caption change.
    m_offersOn = !m_offersOn;
    // Offers need the internet: the stand-in connection goes down or comes back, and the
    // application manager's poll tells the reward-offer buttons.
    if (auto* reachability = dynamic_cast<Platform::HeadlessReachability*>(&Platform::Services::reachability()))
        reachability->reachability = m_offersOn ? Platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                                : Platform::NetworkReachability::NotReachable;
    if (PushButton* button = m_offersButton.get()) button->Text(m_offersOn ? kOffersOn : kOffersOff);
}

void GalleryController::CountHold() {
    ++m_holds;
    if (Platform::UI::Text* caption = m_holdCaption.get()) caption->text("Held: " + std::to_string(m_holds));
}

Platform::Coroutine GalleryController::ProcessingCR() {
    AUIManager* manager = m_uiManager.get();
    if (!manager) co_return;
    manager->OpenProcessingPopup(kProcessingMessage);
    co_await Platform::WaitForSeconds{kProcessingSeconds};
    // Fetched again because the manager may have been destroyed during the two seconds.
    if (AUIManager* m = m_uiManager.get()) m->CloseProcessingPopup();
}

// Has no end of its own and moves one step every 2.5 seconds: step 0 shows 1250 and 320, step 4
// shows 15 and 60, step 5 wraps back to index 0. Steps advance while a counter is inactive as
// well, so a panel opened later joins at the current amounts.
Platform::Coroutine GalleryController::CountersCR() {
    for (size_t step = 0;; ++step) {
        const size_t i = step % std::size(kScoreSteps);
        if (CurrencyCounter* score = m_scoreCounter.get(); score && score->isActiveAndEnabled())
            score->UpdateDisplay(kScoreSteps[i], "", -1.0f, true, "0");
        if (CurrencyCounter* distance = m_distanceCounter.get(); distance && distance->isActiveAndEnabled())
            distance->UpdateDisplay(kDistanceSteps[i], "", -1.0f, true, "0");
        co_await Platform::WaitForSeconds{kCountEvery};
    }
}

} // namespace Brindo::UI::Gallery
