#pragma once
#include <glm/glm.hpp>

#include "app/Singleton.h"
#include "platform/math/LayerMask.h"

namespace Brindo::InputControllers {

// Keeps the first touch's position while a touch is down, and the mask of the layer
// "Background"; nothing reads them yet.
class TouchManager : public Singleton<TouchManager> {
public:
    Platform::LayerMask backgroundMask() const { return m_backgroundMask; }
    const glm::vec2& touchPosition() const { return m_touchPosition; }

    void Start() override;
    void Update() override;

private:
    static constexpr int kFirstTouch = 0;
    Platform::LayerMask m_backgroundMask;
    glm::vec2 m_touchPosition{0.0f};
};

} // namespace Brindo::InputControllers
