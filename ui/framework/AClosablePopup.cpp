#include "ui/framework/AClosablePopup.h"

#include "platform/ui/Button.h"

namespace Brindo::UI {

void AClosablePopup::Awake() {
    AUIPopup::Awake();
    if (Platform::UI::Button* button = m_closeButton.get())
        m_closeClick = button->onClick.Subscribe([this] { OnCloseButtonPressed(); });
}

void AClosablePopup::OnDestroy() { m_closeClick.Cancel(); }

void AClosablePopup::OnCloseButtonPressed() { Close(0.0f, false); }

} // namespace Brindo::UI
