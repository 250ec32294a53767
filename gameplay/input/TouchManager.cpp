/*
 * Samples the first touch every frame and builds the background layer's mask once at the start.
 */
#include "gameplay/input/TouchManager.h"

#include "platform/input/Input.h"

namespace Brindo::InputControllers {

void TouchManager::Start() { m_backgroundMask = Platform::LayerMask::GetMask({"Background"}); }

void TouchManager::Update() { Platform::Input::GetPointer(kFirstTouch, m_touchPosition); }

} // namespace Brindo::InputControllers
