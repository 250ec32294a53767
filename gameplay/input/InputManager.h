#pragma once
#include <glm/glm.hpp>

#include "app/Singleton.h"
#include "platform/core/Object.h"

namespace Brindo::InputControllers {

class SlideArea;

// The scene's steering input: the slide area's values, with a sensitivity on the delta.
class InputManager : public Singleton<InputManager> {
public:
    Platform::Ref<SlideArea> m_slideArea;
    float m_sensitivity = 1.0f;

    // Without a manager (or its slide area) these read zero and false.
    static float sensitivity();
    static void sensitivity(float value);
    static glm::vec2 moveDelta();
    static bool isMoving();
    static glm::vec2 touchPosRatio();
    static glm::vec2 touchPosition();

private:
    static SlideArea* area();
};

} // namespace Brindo::InputControllers
