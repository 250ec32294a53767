/*
 * Turns the frame's queued input into handler calls on game objects. Tick passes pointer events to
 * Deliver, which finds the pointer's record and runs Press, Move or Release on it; text and keys
 * go to the focused field of the selected object. The record carries the press, drag and hover
 * targets from one event to the next, so the calls rely on a Down coming before the Up that ends
 * it. Targets come from a raycast through the canvas system, followed by a climb up the parents to
 * a usable handler. Records of lifted touches are put aside once the whole queue has been
 * delivered.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {

bool Usable(const Component& c) { return !c.IsDestroying() && c.isActiveAndEnabled(); }

// Calls `call` on every enabled H of `object`; true when it had one.
template <class H, class F>
bool ExecuteOn(GameObject* object, F&& call) {
    if (!object || !object->activeInHierarchy()) return false;
    // Handlers are gathered before the first call, so one that adds a component doesn't disturb
    // the loop over components(). At most 16 are taken; further ones on the same object get no
    // call.
    Component* found[16];
    int count = 0;
    for (const auto& c : object->components())
        if (count < 16 && dynamic_cast<H*>(c.get()) && Usable(*c)) found[count++] = c.get();
    for (int i = 0; i < count; ++i) {
        Component* c = found[i];
        if (!Usable(*c)) continue;  // an earlier handler switched it off
        H* handler = dynamic_cast<H*>(c);
        detail::Guard("Pointer handler", object->name(), [&] { call(*handler); });
    }
    // Also true when the second check skipped a handler: having had one is enough to stop the
    // climb in ExecuteHierarchy.
    return count > 0;
}

// The same on the first object from `object` up that has an H; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
    for (GameObject* go = object; go; go = go->parentObject())
        if (ExecuteOn<H>(go, call)) return go;
    return nullptr;
}

bool IsSelfOrAncestorOf(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* go = object; go; go = go->parentObject())
        if (go == ancestor) return true;
    return false;
}

} // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() = default;

PointerEventData* EventSystem::Find(int id) const {
    for (const auto& p : m_pointers)
        if (p->pointerId == id) return p.get();
    return nullptr;
}

// Records are held by pointer, so the reference returned here stays good when m_pointers grows or
// is compacted while handlers run.
PointerEventData& EventSystem::Acquire(int id) {
    if (PointerEventData* p = Find(id)) return *p;
    if (m_spare.empty()) {
        m_pointers.push_back(std::make_unique<PointerEventData>());
    } else {
        // A reused record is reset to defaults, or the new touch would start with the targets and
        // flags of an earlier one.
        m_pointers.push_back(std::move(m_spare.back()));
        m_spare.pop_back();
        *m_pointers.back() = PointerEventData{};
    }
    PointerEventData& p = *m_pointers.back();
    p.pointerId = id;
    return p;
}

const PointerEventData* EventSystem::pointer(int id) const { return Find(id); }

bool EventSystem::IsPointerOverGameObject(int id) const {
    const PointerEventData* p = Find(id);
    return p && p->pointerCurrentRaycast.get() != nullptr;
}

GameObject* EventSystem::RaycastObject(const glm::vec2& screenPoint) {
    Graphic* hit = Engine::Current().GetModule<CanvasSystem>().Raycast(screenPoint);
    return hit ? hit->gameObject() : nullptr;
}

bool EventSystem::AnyButtonTakesATap() {
    const CanvasSystem* canvases = Engine::FindModule<CanvasSystem>();
    if (!canvases) return false;
    for (const Selectable* selectable : canvases->selectables()) {
        const auto* button = dynamic_cast<const Button*>(selectable);
        if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        const RectTransform* rt = RectTransform::From(button->transform());
        if (!rt) continue;
        // A button still sliding in from beyond the edge can't be tapped yet.
        const glm::vec2 middle = rt->screenRect().center();
        // The far edges are outside: on a screen 1080 wide, a middle at x = 1079.5 counts and one
        // at 1080 doesn't.
        if (middle.x < 0.0f || middle.y < 0.0f || middle.x >= float(Screen::width()) || middle.y >= float(Screen::height()))
            continue;
        // The graphic hit may be a child of the button, so what counts is where the climb to the
        // nearest click handler ends. A cover outside the button leads to another object or to
        // none.
        GameObject* hit = RaycastObject(middle);
        if (hit && GetEventHandler<IPointerClickHandler>(hit) == button->gameObject()) return true;
    }
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // OnDeselect and OnSelect run while this flag is set, so a handler that selects something else
    // is refused instead of nesting a second change inside the first.
    if (m_selecting) {
        Log::Warning("Selection changed while a selection was being made; ignored");
        return;
    }
    if (object == m_selected.get()) return;
    m_selecting = true;
    GameObject* previous = m_selected.get();
    ExecuteOn<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Set between the two calls: OnDeselect still sees the old object as the current selection,
    // OnSelect already sees the new one.
    m_selected = object;
    ExecuteOn<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    m_selecting = false;
}

// Exits and enters run only below the nearest shared ancestor. Going from A/B/C to A/D, C and B
// get an exit, D gets an enter, and A hears nothing. When either side is null there is no shared
// ancestor, so the whole chain of the other side is told.
void EventSystem::UpdateHover(PointerEventData& p, GameObject* enter) {
    GameObject* old = p.pointerEnter.get();
    if (old == enter) return;
    GameObject* common = nullptr;
    if (old && enter)
        for (GameObject* a = old; a; a = a->parentObject())
            if (IsSelfOrAncestorOf(a, enter)) {
                common = a;
                break;
            }
    for (GameObject* a = old; a && a != common; a = a->parentObject())
        ExecuteOn<IPointerExitHandler>(a, [&p](IPointerExitHandler& h) { h.OnPointerExit(p); });
    p.pointerEnter = enter;
    for (GameObject* a = enter; a && a != common; a = a->parentObject())
        ExecuteOn<IPointerEnterHandler>(a, [&p](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::Press(PointerEventData& p, const glm::vec2& position) {
    p.position = position;
    p.delta = glm::vec2(0.0f);
    p.pressPosition = position;
    p.pressed = true;
    p.dragging = false;
    GameObject* hit = RaycastObject(position);
    p.pointerCurrentRaycast = hit;
    UpdateHover(p, hit);

    // Pressing anything but the selected object's selectable clears the selection.
    if (GetEventHandler<ISelectHandler>(hit) != m_selected.get()) SetSelectedGameObject(nullptr);

    // Runs after the selection was cleared, so a handler that selects its own object here keeps
    // that selection.
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&p](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object with a click handler but no down handler still has to own the press, or Release
    // would find nobody to click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    p.eligibleForClick = true;
    // Looked up apart from the press, so the two can differ: a button may take the press while a
    // parent of it takes the drag.
    p.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& p, const glm::vec2& position) {
    // Must come before the position is overwritten, as it is the step from the previous event, not
    // the distance from the press.
    p.delta = position - p.position;
    p.position = position;
    const bool touch = p.pointerId != Input::kMouse;
    if (touch && !p.pressed) return;  // a touch only exists while down
    GameObject* hit = RaycastObject(position);
    p.pointerCurrentRaycast = hit;
    UpdateHover(p, hit);
    if (!p.pressed || p.delta == glm::vec2(0.0f)) return;

    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    if (!p.dragging) {
        const glm::vec2 moved = position - p.pressPosition;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (glm::dot(moved, moved) < m_dragThreshold * m_dragThreshold) return;
        ExecuteOn<IBeginDragHandler>(drag, [&p](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    // A drag taken by another object than the press ends the press without a click.
    if (GameObject* press = p.pointerPress.get(); press && press != drag) {
        ExecuteOn<IPointerUpHandler>(press, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // The move that crosses the threshold gets here too, so OnDrag follows OnBeginDrag at once,
    // with only the last step in delta.
    ExecuteOn<IDragHandler>(p.pointerDrag.get(), [&p](IDragHandler& h) { h.OnDrag(p); });
}

// Handlers run in the order up, click, end of drag, and the targets are cleared only afterwards,
// so each of them can still read the press and drag objects. A cancelled release skips the click
// but still sends the other two.
void EventSystem::Release(PointerEventData& p, bool cancelled) {
    if (!p.pressed) return;
    GameObject* hit = cancelled ? nullptr : RaycastObject(p.position);
    p.pointerCurrentRaycast = hit;
    // Cleared before any handler runs, so a handler that calls CancelAllPointers doesn't release
    // this pointer a second time.
    p.pressed = false;
    GameObject* press = p.pointerPress.get();
    ExecuteOn<IPointerUpHandler>(press, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // Release over a child still clicks if the climb from it ends at the pressed object. Dragging
    // doesn't rule out a click by itself: when press and drag are the same object,
    // eligibleForClick stays true.
    if (!cancelled && press && p.eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == press)
        ExecuteOn<IPointerClickHandler>(press, [&p](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        ExecuteOn<IEndDragHandler>(p.pointerDrag.get(), [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    // A touch leaves with its finger; the mouse stays where it is.
    if (cancelled || p.pointerId != Input::kMouse) {
        p.pointerCurrentRaycast = nullptr;
        UpdateHover(p, nullptr);
    } else {
        UpdateHover(p, hit);
    }
}

void EventSystem::DeliverText(const InputEvent& e) {
    GameObject* selected = m_selected.get();
    if (!selected || !selected->activeInHierarchy()) return;
    for (const auto& c : selected->components()) {
        auto* field = dynamic_cast<InputField*>(c.get());
        if (!field || !field->isActiveAndEnabled() || !field->isFocused()) continue;
        detail::Guard("Text input", selected->name(), [&] {
            if (e.kind == InputEvent::Kind::Text)
                field->ProcessText(e.text);
            else
                field->ProcessKey(e.key);
        });
        // One field takes the event; a second focused field on the same object gets nothing.
        return;
    }
}

void EventSystem::Deliver(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down: {
            PointerEventData& p = Acquire(e.pointerId);
            if (p.pressed) Release(p, false);  // a press we never saw released
            Press(p, e.position);
            break;
        }
        case PointerPhase::Move:
            // The mouse gets a record on its first move because it hovers without being pressed; a
            // touch must already have one from its Down.
            if (PointerEventData* p = e.pointerId == Input::kMouse ? &Acquire(e.pointerId) : Find(e.pointerId))
                if (e.position != p->position) Move(*p, e.position);
            break;
        case PointerPhase::Up:
            if (PointerEventData* p = Find(e.pointerId); p && p->pressed) {
                // A release at a new place is played as a move first, so hover is up to date and a
                // drag can still begin on this last step.
                if (e.position != p->position) Move(*p, e.position);
                Release(*p, false);
            }
            break;
        case PointerPhase::Cancel:
            if (PointerEventData* p = Find(e.pointerId)) Release(*p, true);
            break;
    }
}

void EventSystem::Tick() {
    // By index: a handler may feed more input, which waits for the next frame.
    const std::vector<InputEvent>& events = Input::events();
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        if (e.kind == InputEvent::Kind::Pointer)
            Deliver(e.pointer);
        else
            DeliverText(e);
    }
    // Waits until the queue is done, so a touch that goes down and up within one frame keeps its
    // record throughout.
    ForgetLiftedTouches();
}

// Lifted touches are kept aside for the next presses: a tap allocates nothing.
void EventSystem::ForgetLiftedTouches() {
    // Packs the remaining records to the front in their order. With the mouse, a lifted touch and
    // a pressed touch, the lifted one goes to m_spare, the pressed one moves from slot 2 to slot
    // 1, and the list shrinks to 2. The mouse stays even when it isn't pressed.
    size_t kept = 0;
    for (size_t i = 0; i < m_pointers.size(); ++i) {
        if (m_pointers[i]->pointerId != Input::kMouse && !m_pointers[i]->pressed)
            m_spare.push_back(std::move(m_pointers[i]));
        else if (kept++ != i)
            m_pointers[kept - 1] = std::move(m_pointers[i]);
    }
    m_pointers.resize(kept);
}

void EventSystem::CancelAllPointers() {
    for (size_t i = 0; i < m_pointers.size(); ++i)
        if (m_pointers[i]->pressed) Release(*m_pointers[i], true);
    ForgetLiftedTouches();
}

} // namespace Platform::UI
