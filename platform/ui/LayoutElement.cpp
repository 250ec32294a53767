/*
 * Stores the sizes an object asks of its layout and marks the layout dirty when one changes or the
 * component is switched on or off.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void LayoutElement::MarkDirty() {
    CanvasSystem* system = Engine::FindModule<CanvasSystem>();
    const RectTransform* rt = gameObject() ? RectTransform::From(gameObject()->transform()) : nullptr;
    if (!system || !rt) return;
    system->MarkLayoutDirty(const_cast<RectTransform*>(rt));
    // The group on the parent reads these sizes, so it has to run again along with a group on this
    // object.
    system->MarkLayoutDirty(rt->parentRect());
}

void LayoutElement::Set(float& field, float value) {
    // Assigning the same size again costs no layout.
    if (field == value) return;
    field = value;
    MarkDirty();
}

void LayoutElement::ignoreLayout(bool value) {
    if (m_ignoreLayout == value) return;
    m_ignoreLayout = value;
    MarkDirty();
}

void LayoutElement::layoutPriority(int value) {
    m_priority = value;
    MarkDirty();
}

void LayoutElement::OnEnable() { MarkDirty(); }
void LayoutElement::OnDisable() { MarkDirty(); }

} // namespace Platform::UI
