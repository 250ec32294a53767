#pragma once
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/AClosablePopup.h"

namespace Brindo::UI {

// A closable popup with accept and decline buttons. Whenever it finishes hiding, onDecline
// runs (also after an accept) unless a press of the decline button already ran it: a
// popup closed by its close button or the back key reports a decline.
class AConfirmPopup : public AClosablePopup {
public:
    Platform::Event<> onConfirm;  // stays subscribed after a press
    Platform::Event<> onDecline;  // emptied once run

    // Authored.
    Platform::Ref<PushButton> m_acceptButton;
    Platform::Ref<PushButton> m_declineButton;
    PushButton* confirmButton() const { return m_acceptButton.get(); }
    PushButton* declineButton() const { return m_declineButton.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnHideFinished() override;
    virtual void OnAcceptButtonPressed();
    virtual void OnDeclineButtonPressed();

private:
    Platform::Subscription m_acceptClick, m_declineClick;
};

} // namespace Brindo::UI
