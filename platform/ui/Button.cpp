/*
 * Funnels pointer clicks and presses from code through one guard before raising onClick.
 */
#include "platform/ui/Button.h"

namespace Platform::UI {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

} // namespace Platform::UI
