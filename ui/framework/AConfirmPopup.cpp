/*
 * Relays clicks on the optional accept and decline buttons to onConfirm and onDecline, and keeps
 * both clicks subscribed until OnDestroy.
 */
#include "ui/framework/AConfirmPopup.h"

#include "ui/framework/PushButton.h"

namespace Brindo::UI {

void AConfirmPopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* accept = m_acceptButton.get())
        m_acceptClick = accept->onClick.Subscribe([this] { OnAcceptButtonPressed(); });
    if (PushButton* decline = m_declineButton.get())
        m_declineClick = decline->onClick.Subscribe([this] { OnDeclineButtonPressed(); });
}

void AConfirmPopup::OnDestroy() {
    m_acceptClick.Cancel();
    m_declineClick.Cancel();
    AClosablePopup::OnDestroy();
}

void AConfirmPopup::OnAcceptButtonPressed() { onConfirm.Raise(); }

void AConfirmPopup::OnDeclineButtonPressed() {
    onDecline.Raise();
    // Emptied so the call from OnHideFinished, which follows a decline press once the popup has
    // hidden, finds no handlers to run again.
    onDecline.Clear();
}

void AConfirmPopup::OnHideFinished() {
    OnDeclineButtonPressed();
    AClosablePopup::OnHideFinished();
}

void AConfirmPopup::OnDisable() {
    onConfirm.Clear();
    onDecline.Clear();
    AClosablePopup::OnDisable();
}

} // namespace Brindo::UI
