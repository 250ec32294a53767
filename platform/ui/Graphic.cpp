/*
 * Links a graphic to its canvas and reports changes to the canvas system. Each setter returns
 * early on an equal value, so repeated assignments ask for no rebuild. Enabling and disabling mark
 * both geometry and layout, since either can change what is drawn and how much room groups give.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? RectTransform::From(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

void Graphic::color(const Color& value) {
    if (value == m_color) return;
    m_color = value;
    SetVerticesDirty();
}

void Graphic::raycastTarget(bool value) {
    if (value == m_raycastTarget) return;
    m_raycastTarget = value;
    SetVerticesDirty();
}

void Graphic::tint(const Color& value) {
    if (value == m_tint) return;
    m_tint = value;
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
    // The mark names no graphic: it covers the system's graphics as a whole. With no canvas system
    // the call does nothing, so setters work before one exists.
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->MarkGraphicsDirty();
}

void Graphic::SetLayoutDirty() {
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) {
        RectTransform* rt = rectTransform();
        system->MarkLayoutDirty(rt);
        // The parent is marked too because a group there may size itself from this graphic.
        if (rt) system->MarkLayoutDirty(rt->parentRect());
    }
}

void Graphic::Awake() {
    if (!rectTransform())
        Log::Error(gameObject()->name() +
                   ": interface graphics need a RectTransform (GameObject::Create<RectTransform>)");
}

void Graphic::OnEnable() {
    Engine::Current().GetModule<CanvasSystem>().MarkGraphicsDirty();
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    SetVerticesDirty();
    SetLayoutDirty();
}

} // namespace Platform::UI
