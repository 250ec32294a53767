/*
 * Merges pointer drags and the raw axes into one steering delta per frame. OnDrag scales the
 * pixels and raises its events at once, but also leaves the value in pointerDelta; Update moves
 * that into delta and clears it, so a drag counts for one frame and a finger held still reads as
 * zero. A held axis takes the place of the drag.
 */
#include "gameplay/input/SlideArea.h"

#include "gameplay/CameraLink.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/camera/Screen.h"

namespace Brindo::InputControllers {

using Platform::Screen;

glm::vec2 SlideArea::DragToWorld(const glm::vec2& pixels) {
    // Both axes are divided by the height, which keeps the scale uniform: with height 1000 and
    // orthographic size 5, 100 pixels become 1 unit.
    return pixels / float(Screen::height()) * 2.0f * CameraLink::MainOrthographicSize();
}

bool SlideArea::LocateTouch(const glm::vec2& screenPosition) {
    Platform::UI::RectTransform* rt = m_rectTransform ? m_rectTransform.get() : rectTransform();
    if (!rt) return false;
    glm::vec2 local{0.0f};
    if (!Platform::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPosition, local))
        return false;
    const Platform::UI::Canvas* c = rt->canvas();
    touchPosition = local * (c ? c->scaleFactor() : 1.0f);
    // Relative to the rectangle's pivot: 270 pixels right of it on a 1080 wide screen gives 0.5.
    touchPosRatio = {touchPosition.x / float(Screen::width()) * 2.0f, touchPosition.y / float(Screen::height()) * 2.0f};
    return true;
}

void SlideArea::OnPointerDown(const Platform::UI::PointerEventData& data) {
    // Counted before the touch is located, because the release is counted either way.
    ++m_touchCount;
    if (!LocateTouch(data.position)) return;
    pointerDelta = glm::vec2(0.0f);
    onPointerDownAction.Raise();
}

void SlideArea::OnDrag(const Platform::UI::PointerEventData& data) {
    pointerDelta = DragToWorld(data.delta);
    if (!LocateTouch(data.position)) return;
    if (pointerDelta.x != 0.0f) onHorizontalSlideAction.Raise();
    onDragAction.Raise(pointerDelta);
}

void SlideArea::OnPointerUp(const Platform::UI::PointerEventData&) {
    // OnEnable may have reset the count while a finger was down; its release must not take it
    // below zero.
    if (m_touchCount > 0) --m_touchCount;
    pointerDelta = glm::vec2(0.0f);
    touchPosRatio = glm::vec2(0.0f);
    touchPosition = glm::vec2(0.0f);
    onPointerUpAction.Raise();
}

void SlideArea::Update() {
    const float vertical = Platform::Input::GetAxisRaw("Vertical");
    const float horizontal = Platform::Input::GetAxisRaw("Horizontal");
    if (vertical == 0.0f && horizontal == 0.0f) {
        if (pointerDelta != glm::vec2(0.0f)) {
            delta = pointerDelta;
            if (horizontalOnly) delta.y = 0.0f;
            pointerDelta = glm::vec2(0.0f);
        } else {
            delta = glm::vec2(0.0f);
        }
    } else {
        // Frame time makes a full axis worth 2 units per second at any frame rate.
        delta = glm::vec2(horizontal, horizontalOnly ? 0.0f : vertical) * Platform::Time::deltaTime() * 2.0f;
    }
}

void SlideArea::OnEnable() {
    InvisibleGraphic::OnEnable();
    m_touchCount = 0;
}

void SlideArea::Start() {
    pointerDelta = glm::vec2(0.0f);
    delta = glm::vec2(0.0f);
}

} // namespace Brindo::InputControllers
