#pragma once
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Platform::UI {

// One pointer (the mouse or a touch) as the event system tracks it. Positions are screen
// pixels, origin bottom-left, +y up.
struct PointerEventData {
    int pointerId = -1;             // Input::kMouse, or a touch's id
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // movement since the pointer's previous event
    glm::vec2 pressPosition{0.0f};
    bool pressed = false;           // down and not yet released
    bool dragging = false;          // a drag began (moved past the threshold)
    bool eligibleForClick = false;  // a release now may still click
    Ref<GameObject> pointerEnter;   // the object under the pointer
    Ref<GameObject> pointerPress;   // the object that took the press (it keeps the pointer)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;    // the object that takes the drag events
    Ref<GameObject> pointerCurrentRaycast;  // the graphic's object hit at this event
};

} // namespace Platform::UI
