#include "gameplay/input/InputManager.h"

#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"

namespace Brindo::InputControllers {

void InputManager::Awake() {
    if (s_singleton && s_singleton.get() != this) {
        Platform::Object::Destroy(gameObject());
        return;
    }
    s_singleton = Platform::Ref<InputManager>(this);
}

void InputManager::OnDestroy() {
    if (s_singleton.get() == this) s_singleton.reset();
}

SlideArea* InputManager::area() { return s_singleton ? s_singleton->m_slideArea.get() : nullptr; }

float InputManager::sensitivity() { return s_singleton ? s_singleton->m_sensitivity : 1.0f; }

void InputManager::sensitivity(float value) {
    if (s_singleton) s_singleton->m_sensitivity = value;
}

glm::vec2 InputManager::moveDelta() {
    SlideArea* a = area();
    return a ? a->delta * s_singleton->m_sensitivity : glm::vec2(0.0f);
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
