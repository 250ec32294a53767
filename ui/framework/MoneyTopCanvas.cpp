/*
 * Keeps the coin and gem counters in step with the player's balances. Awake hides them, Start
 * subscribes to balance changes, and Visible reloads the balances before it shows or hides the
 * counters. Gem calls go through hardCounter(), so a counter whose object is off is left out.
 */
#include "ui/framework/MoneyTopCanvas.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "ui/framework/CurrencyCounter.h"

namespace Brindo::UI {
namespace {

constexpr const char* kPrefix = "";
constexpr const char* kFormat = "0";
constexpr float kDefaultTime = -1.0f;

} // namespace

// Checked again on each call, so callers must test for nullptr even when the counter is assigned.
CurrencyCounter* MoneyTopCanvas::hardCounter() const {
    CurrencyCounter* counter = m_hardCounter.get();
    return counter && counter->gameObject()->activeSelf() ? counter : nullptr;
}

void MoneyTopCanvas::Awake() {
    m_visible = false;
    if (auto* soft = m_softCounter.get()) soft->SetVisible(false, true);
    if (auto* hard = hardCounter()) hard->SetVisible(false, true);
}

void MoneyTopCanvas::Start() {
    m_softChange = ApplicationManager::onSoftChange.Subscribe([this](uint64_t amount) { UpdateSoftDisplay(amount); });
    // Decided once, at Start: the gem subscription is made when the counter is on at that moment.
    if (hardCounter())
        m_hardChange = ApplicationManager::onHardChange.Subscribe([this](uint64_t amount) { UpdateHardDisplay(amount); });
}

void MoneyTopCanvas::OnDestroy() {
    // Both callbacks capture this object, so they must not outlive it.
    m_softChange.Cancel();
    m_hardChange.Cancel();
}

void MoneyTopCanvas::Visible(bool value) {
    m_visible = value;
    // Without an initialized application there are no balances to read; the counters still change
    // visibility.
    const bool balances = ApplicationManager::isInitialized();
    if (auto* soft = m_softCounter.get()) {
        if (balances) soft->SetCurrencyInstant(float(ApplicationManager::datas().softCurrency()), kPrefix, true, kFormat);
        soft->SetVisible(value, false);
    }
    if (auto* hard = hardCounter()) {
        if (balances) hard->SetCurrencyInstant(float(ApplicationManager::datas().hardCurrency()), kPrefix, true, kFormat);
        hard->SetVisible(value, false);
    }
}

void MoneyTopCanvas::UpdateSoftDisplay(uint64_t amount) {
    if (auto* soft = m_softCounter.get()) soft->UpdateDisplay(amount, kPrefix, kDefaultTime, true, kFormat);
}

void MoneyTopCanvas::UpdateHardDisplay(uint64_t amount) {
    if (auto* hard = hardCounter()) hard->UpdateDisplay(amount, kPrefix, kDefaultTime, true, kFormat);
}

void MoneyTopCanvas::ShakeSoftDisplay() {
    if (auto* soft = m_softCounter.get()) soft->ShakeFx();
}

void MoneyTopCanvas::ShakeHardDisplay() {
    if (auto* hard = hardCounter()) hard->ShakeFx();
}

} // namespace Brindo::UI
