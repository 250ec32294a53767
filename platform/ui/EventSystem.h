#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"

namespace Platform::UI {

// Delivers the frame's pointer, text and key input (Input::events()) at the start of each
// frame, after the input module (FrameOrder::kEventSystem). A press goes
// to the topmost graphic under it that takes raycasts (canvas sort order, then hierarchy
// order; masks and canvas groups honoured) and bubbles up to the nearest handler. The
// object that took a press keeps that pointer until it is released; a click needs the
// release over the same object; a drag begins once the pointer has moved
// pixelDragThreshold pixels from the press. Every touch is tracked on its own.
class EventSystem : public EngineModule {
public:
    EventSystem();
    ~EventSystem() override;

    float pixelDragThreshold() const { return m_dragThreshold; }
    void pixelDragThreshold(float value) { m_dragThreshold = value < 0.0f ? 0.0f : value; }

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    // Deselects the current object and selects `object` (nullptr: none).
    void SetSelectedGameObject(GameObject* object);

    // The pointer's state, or nullptr when it is not known.
    const PointerEventData* pointer(int id) const;
    // Whether the pointer is over a graphic that takes raycasts.
    bool IsPointerOverGameObject(int id = Input::kMouse) const;
    // The object of the topmost raycast target under a screen point.
    GameObject* RaycastObject(const glm::vec2& screenPoint);
    // Whether a tap would be taken now: some interactable button, its middle on the screen,
    // is what a press there reaches (no cover or veil over it).
    bool AnyButtonTakesATap();

    // Releases every pressed pointer without clicks (the app went to the background).
    void CancelAllPointers();

    ModuleOrder order() const override { return FrameOrder::kEventSystem; }
    // Delivers this frame's input.
    void Tick() override;

    // The nearest object from `object` up whose enabled components implement H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* go = object; go; go = go->parentObject())
            if (HasHandler<H>(*go)) return go;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const GameObject& object) {
        if (!object.activeInHierarchy()) return false;
        for (const auto& c : object.components())
            if (dynamic_cast<H*>(c.get()) && !c->IsDestroying() && c->isActiveAndEnabled()) return true;
        return false;
    }

private:
    PointerEventData* Find(int id) const;
    PointerEventData& Acquire(int id);
    void Press(PointerEventData& p, const glm::vec2& position);
    void Move(PointerEventData& p, const glm::vec2& position);
    void Release(PointerEventData& p, bool cancelled);
    void UpdateHover(PointerEventData& p, GameObject* enter);
    void Deliver(const PointerEvent& e);
    void DeliverText(const InputEvent& e);
    void ForgetLiftedTouches();

    std::vector<std::unique_ptr<PointerEventData>> m_pointers;
    std::vector<std::unique_ptr<PointerEventData>> m_spare; // lifted touches, for reuse
    Ref<GameObject> m_selected;
    float m_dragThreshold = 10.0f;
    bool m_selecting = false;
};

} // namespace Platform::UI
