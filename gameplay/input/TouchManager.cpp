#include "gameplay/input/TouchManager.h"

#include "platform/ui/EventSystem.h"

namespace Brindo::InputControllers {

void TouchManager::Start() { m_backgroundMask = Platform::LayerMask::GetMask({"Background"}); }

void TouchManager::Update() {
    const Platform::UI::EventSystem* events = Platform::UI::EventSystem::Instance();
    if (!events) return;
    if (const Platform::UI::PointerEventData* touch = events->pointer(0); touch && touch->pressed)
        m_touchPosition = touch->position;
}

} // namespace Brindo::InputControllers
