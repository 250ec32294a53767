/*
 * Turns pointer, selection and interactable changes into one visual state and tints a target
 * graphic to match. The event handlers only set flags; EvaluateAndTransition derives the state
 * from them and calls DoStateTransition when it differs from the one last shown. That either sets
 * the tint at once or starts a fade, which UpdateVisuals advances frame by frame. Enabling
 * registers with the canvas system and disabling unregisters and clears the flags.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

void Selectable::interactable(bool value) {
    if (value == m_interactable) return;
    m_interactable = value;
    EventSystem* events = Engine::FindModule<EventSystem>();
    if (!m_interactable && m_hasSelection && events && events->currentSelectedGameObject() == gameObject())
        events->SetSelectedGameObject(nullptr);
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    const CanvasSystem* system = Engine::FindModule<CanvasSystem>();
    const uint64_t version = system ? system->groupVersion() : 0;
    // The canvas groups' answer is reused while the canvas system reports the version it was
    // computed at. Version 0, which also stands for no canvas system, is never treated as cached,
    // so the groups are asked on each call.
    if (version == 0 || version != m_groupVersion) {
        m_groupsAllow = CanvasGroup::EffectOn(transform()).interactable;
        m_groupVersion = version;
    }
    return m_groupsAllow;
}

void Selectable::targetGraphic(Graphic* value) {
    // The old graphic gets its neutral tint back, since nothing here would update it after the
    // switch.
    if (Graphic* old = m_target.get(); old && old != value) old->tint(Color::white);
    m_target = value;
    m_shownValid = false;
    EvaluateAndTransition(true);
}

void Selectable::transition(Transition value) {
    m_transition = value;
    if (Graphic* g = m_target.get(); g && value == Transition::None) g->tint(Color::white);
    m_shownValid = false;
    EvaluateAndTransition(true);
}

void Selectable::colors(const ColorBlock& value) {
    m_colors = value;
    m_shownValid = false;
    EvaluateAndTransition(true);
}

void Selectable::Select() {
    if (isActiveAndEnabled()) Engine::Current().GetModule<EventSystem>().SetSelectedGameObject(gameObject());
}

// The order of the tests is the priority: a selected control under a held pointer is Pressed, and
// Selected once the pointer leaves. A non-interactable one is Disabled whatever the flags say.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) Select();
    // Recorded even when not interactable, so a control that becomes interactable while held shows
    // as Pressed.
    m_pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect() {
    m_hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect() {
    m_hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::Awake() {
    if (!m_target) m_target = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Engine::Current().GetModule<CanvasSystem>().Register(this);
    // OnDisable cleared the flag, so it is read back from the event system in case this object is
    // selected there.
    if (EventSystem* events = Engine::FindModule<EventSystem>())
        m_hasSelection = events->currentSelectedGameObject() == gameObject();
    m_shownValid = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->Unregister(this);
    m_pointerDown = false;
    m_pointerInside = false;
    m_hasSelection = false;
    m_shownValid = false;
    // Called directly rather than through EvaluateAndTransition, so the graphic returns to the
    // normal colour even when the control is not interactable.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    const SelectionState state = currentSelectionState();
    // UpdateVisuals comes through here every frame; without this return a running fade would
    // restart each time and never finish.
    if (m_shownValid && state == m_shown) return;
    const bool first = !m_shownValid;
    m_shown = state;
    m_shownValid = true;
    DoStateTransition(state, instant || first);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = m_target.get();
    if (!g || m_transition != Transition::ColorTint) return;
    Color target = m_colors.normalColor;
    switch (state) {
        case SelectionState::Normal: target = m_colors.normalColor; break;
        case SelectionState::Highlighted: target = m_colors.highlightedColor; break;
        case SelectionState::Pressed: target = m_colors.pressedColor; break;
        case SelectionState::Selected: target = m_colors.selectedColor; break;
        case SelectionState::Disabled: target = m_colors.disabledColor; break;
    }
    target = target * m_colors.colorMultiplier;
    m_tintTo = target;
    if (instant || m_colors.fadeDuration <= 0.0f) {
        m_fading = false;
        g->tint(target);
    } else {
        // Fading from the tint on screen, not from the previous state's colour, avoids a jump when
        // a fade is interrupted.
        m_tintFrom = g->tint();
        m_fadeElapsed = 0.0f;
        m_fading = true;
    }
}

void Selectable::UpdateVisuals() {
    if (!isActiveAndEnabled()) return;
    // Canvas groups can change the result of IsInteractable without any setter or handler here
    // running, so the state is checked again each frame.
    EvaluateAndTransition();
    if (m_fading) {
        Graphic* g = m_target.get();
        m_fadeElapsed += Time::unscaledDeltaTime();
        // With a duration of 0.1, 0.05 seconds elapsed gives t = 0.5; the cap makes the last step
        // land exactly on the target colour.
        const float t = std::min(m_fadeElapsed / m_colors.fadeDuration, 1.0f);
        if (g) g->tint(Color::Lerp(m_tintFrom, m_tintTo, t));
        if (t >= 1.0f) m_fading = false;
    }
    OnVisualUpdate();
}

} // namespace Platform::UI
