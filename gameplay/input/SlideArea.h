#pragma once
#include <glm/glm.hpp>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/InvisibleGraphic.h"

namespace Platform::UI {
class RectTransform;
}

namespace Brindo::InputControllers {

// An invisible full-screen element that turns presses, drags and releases into steering:
// each drag is announced at once (onDragAction) and kept for the next frame's delta.
class SlideArea : public Platform::UI::InvisibleGraphic,
                  public Platform::UI::IPointerDownHandler,
                  public Platform::UI::IDragHandler,
                  public Platform::UI::IPointerUpHandler {
public:
    static inline Platform::Event<> onPointerDownAction;
    static inline Platform::Event<> onPointerUpAction;
    static inline Platform::Event<glm::vec2> onDragAction;
    Platform::Event<> onHorizontalSlideAction;

    // Authored: the rectangle touches are located in (this object's own when unset).
    Platform::Ref<Platform::UI::RectTransform> m_rectTransform;
    bool horizontalOnly = true;

    glm::vec2 pointerDelta{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 touchPosition{0.0f};
    glm::vec2 touchPosRatio{0.0f};

    bool moved() const { return delta != glm::vec2(0.0f); }
    bool isMoving() const { return m_touchCount > 0; }
    int touchCount() const { return m_touchCount; }

    void OnPointerDown(const Platform::UI::PointerEventData& data) override;
    void OnDrag(const Platform::UI::PointerEventData& data) override;
    void OnPointerUp(const Platform::UI::PointerEventData& data) override;

    // The world-like length of a drag of `pixels`: a full screen height is twice the main
    // camera's orthographic size.
    static glm::vec2 DragToWorld(const glm::vec2& pixels);

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool LocateTouch(const glm::vec2& screenPosition);

    int m_touchCount = 0;
};

} // namespace Brindo::InputControllers
