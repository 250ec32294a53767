#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform::UI {

// A selectable that raises onClick when a press is released over it, while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // Clicks it from code (only while active and interactable).
    void Press();
};

} // namespace Platform::UI
