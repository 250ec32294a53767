/*
 * Turns a click on the authored close button, when there is one, into an undelayed Close, and
 * unsubscribes on destruction.
 */
#include "ui/framework/AClosablePopup.h"

#include "ui/framework/PushButton.h"

namespace Brindo::UI {

void AClosablePopup::Awake() {
    AUIPopup::Awake();
    if (PushButton* button = m_closeButton.get())
        m_closeClick = button->onClick.Subscribe([this] { OnCloseButtonPressed(); });
}

void AClosablePopup::OnDestroy() { m_closeClick.Cancel(); }

void AClosablePopup::OnCloseButtonPressed() { Close(0.0f, false); }

} // namespace Brindo::UI
