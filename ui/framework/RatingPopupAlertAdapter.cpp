/*
 * Turns the popup's button clicks into answers for whoever called Show. Awake subscribes three
 * buttons to Answer, which calls the handler stored by the latest Show; Dismiss and OnDestroy drop
 * that handler, and clicks after that answer nothing.
 */
#include "ui/framework/RatingPopupAlertAdapter.h"

#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/RatingPopup.h"

namespace Brindo::UI {

using Platform::RatingAnswer;

void RatingPopupAlertAdapter::Awake() {
    RatingPopup* popup = m_popup.get();
    if (!popup) return;
    const auto wire = [this](const Platform::Ref<PushButton>& button, RatingAnswer answer) {
        PushButton* b = button.get();
        return b ? b->onClick.Subscribe([this, answer] { Answer(answer); }) : Platform::Subscription();
    };
    // The like step's yes button is not wired, because it only leads to the rate step and settles
    // nothing.
    m_negative = wire(popup->m_noLikeButton, RatingAnswer::Negative);
    m_positive = wire(popup->m_yesRateButton, RatingAnswer::Positive);
    m_neutral = wire(popup->m_noRateButton, RatingAnswer::Neutral);
}

void RatingPopupAlertAdapter::OnDestroy() {
    m_negative.Cancel();
    m_positive.Cancel();
    m_neutral.Cancel();
    m_onAnswer = nullptr;
    // The service is cleared only if it still holds this adapter, so one registered in its place
    // stays.
    if (Platform::Services::ratingPrompt().alertAdapter() == this) Platform::Services::ratingPrompt().SetAlertAdapter(nullptr);
}

void RatingPopupAlertAdapter::Show(AnswerHandler onAnswer) {
    m_onAnswer = std::move(onAnswer);
    RatingPopup* popup = m_popup.get();
    if (!popup) return;
    if (AUIManager* ui = popup->UIManager()) {
        ui->OpenPopup<RatingPopup>(0.0f, false);
    } else if (!popup->gameObject()->activeSelf()) {
        // With no manager to open it, the popup is activated and shown directly, unless it is
        // already active.
        popup->gameObject()->SetActive(true);
        popup->ShowPopup(0.0f, false);
    }
}

void RatingPopupAlertAdapter::Dismiss() {
    m_onAnswer = nullptr;
    RatingPopup* popup = m_popup.get();
    // A popup already on its way out is left to finish rather than closed twice.
    if (popup && popup->gameObject()->activeSelf() && !popup->hiding()) popup->Close(0.0f, false);
}

void RatingPopupAlertAdapter::Answer(RatingAnswer answer) {
    // The handler may dismiss, which drops it: call a copy.
    if (AnswerHandler handler = m_onAnswer) handler(answer);
}

} // namespace Brindo::UI
