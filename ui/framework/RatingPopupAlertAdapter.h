#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/services/RatingPrompt.h"

namespace Brindo::UI {

class RatingPopup;

// The rating prompt's view adapter, on the rating popup's object: the prompt is shown by
// opening the popup through its interface manager (behind a popup already shown, it
// waits its turn), the popup's buttons give the prompt's answers (no thanks: negative,
// rate: positive, later: neutral), and a dismissal closes it. Going away, it takes itself
// back from the service.
class RatingPopupAlertAdapter : public Platform::Behaviour, public Platform::RatingAlertAdapter {
public:
    // Authored.
    Platform::Ref<RatingPopup> m_popup;

    void Show(AnswerHandler onAnswer) override;
    void Dismiss() override;

    void Awake() override;
    void OnDestroy() override;

private:
    void Answer(Platform::RatingAnswer answer);

    AnswerHandler m_onAnswer;
    Platform::Subscription m_negative, m_positive, m_neutral;
};

} // namespace Brindo::UI
