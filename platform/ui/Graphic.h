#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace Platform::UI {

class Canvas;
class DrawList;
class RectTransform;

// What a graphic draws with: its rectangle's mapping to the screen, the alpha of the
// canvas groups above it and the clip of the masks above it.
struct DrawState {
    glm::mat4 toScreen{1.0f};
    float alpha = 1.0f;
    const Rect* clip = nullptr;
    int sortingOrder = 0;
    // Screen pixels per local unit (for text sizes and outlines).
    float pixelScale = 1.0f;
};

// Something drawn in a canvas that can also take pointer events. Needs a RectTransform.
// Subclasses that override Awake, OnEnable or OnDisable call the base version.
class Graphic : public Behaviour {
public:
    Graphic();
    ~Graphic() override;

    const Color& color() const { return m_color; }
    void color(const Color& value);
    // Whether pointer events can hit it (alpha 0 still counts).
    bool raycastTarget() const { return m_raycastTarget; }
    void raycastTarget(bool value);
    // An extra multiplier set by selectables for their state colours.
    const Color& tint() const { return m_tint; }
    void tint(const Color& value);
    // colour × tint.
    Color drawColor() const { return m_color * m_tint; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The geometry needs building again.
    void SetVerticesDirty();
    // The preferred size may have changed (layout groups above must run again).
    void SetLayoutDirty();

    // Adds this graphic's commands and quads to `list`.
    virtual void Populate(DrawList& list, const DrawState& state) = 0;
    // False for graphics that never draw (they still take raycasts).
    virtual bool drawsSomething() const { return true; }
    // Whether the screen point (already inside its rectangle) hits it.
    virtual bool IsRaycastLocationValid(const glm::vec2& /*screenPoint*/) const { return true; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color = Color::white;
    Color m_tint = Color::white;
    bool m_raycastTarget = true;
};

} // namespace Platform::UI
