#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

class Graphic;

// Colours a selectable tints its target graphic with, per state.
struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    Color selectedColor = Color::white;  // a tapped button would otherwise stay dimmed
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

enum class Transition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Base of the controls the player presses: an interactable flag (also switched off by
// canvas groups above), and a colour tint of its target graphic per state. Pressed shows
// while a pointer is down on it and still over it.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return m_interactable; }
    void interactable(bool value);
    // Its own flag and every canvas group above allow interaction.
    bool IsInteractable() const;

    // The graphic it tints; the object's own graphic unless set.
    Graphic* targetGraphic() const { return m_target.get(); }
    void targetGraphic(Graphic* value);
    Transition transition() const { return m_transition; }
    void transition(Transition value);
    const ColorBlock& colors() const { return m_colors; }
    void colors(const ColorBlock& value);

    // Makes it the event system's selected object.
    void Select();
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }
    bool hasSelection() const { return m_hasSelection; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Subclasses that override these call the base version.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Brings the state colour up to date; the canvas system calls it every frame.
    void UpdateVisuals();

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Per-frame visual work of a subclass (after the state colour).
    virtual void OnVisualUpdate() {}
    void EvaluateAndTransition(bool instant = false);

private:
    bool m_interactable = true;
    Ref<Graphic> m_target;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    SelectionState m_shown = SelectionState::Normal;
    bool m_shownValid = false;
    Color m_tintFrom = Color::white, m_tintTo = Color::white;
    float m_fadeElapsed = 0.0f;
    bool m_fading = false;
    mutable uint64_t m_groupVersion = 0;
    mutable bool m_groupsAllow = true;
};

} // namespace Platform::UI
