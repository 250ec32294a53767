/*
 * Static getters over the singleton manager's slide area, looked up afresh on each call, so
 * callers hold no reference and still get neutral values while no manager exists.
 */
#include "gameplay/input/InputManager.h"

#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"

namespace Brindo::InputControllers {

SlideArea* InputManager::area() {
    InputManager* manager = Instance();
    return manager ? manager->m_slideArea.get() : nullptr;
}

float InputManager::sensitivity() {
    InputManager* manager = Instance();
    return manager ? manager->m_sensitivity : 1.0f;
}

void InputManager::sensitivity(float value) {
    // Without a manager the value is dropped, not kept for a later one.
    if (InputManager* manager = Instance()) manager->m_sensitivity = value;
}

glm::vec2 InputManager::moveDelta() {
    SlideArea* a = area();
    // A non-null area proves that Instance() is non-null too.
    return a ? a->delta * Instance()->m_sensitivity : glm::vec2(0.0f);
}

bool InputManager::isMoving() {
    SlideArea* a = area();
    return a && a->isMoving();
}

glm::vec2 InputManager::touchPosRatio() {
    SlideArea* a = area();
    return a ? a->touchPosRatio : glm::vec2(0.0f);
}

glm::vec2 InputManager::touchPosition() {
    SlideArea* a = area();
    return a ? a->touchPosition : glm::vec2(0.0f);
}

} // namespace Brindo::InputControllers
