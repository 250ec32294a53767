/*
 * Fits a root canvas to the screen and works out the scale and draw order that canvases share.
 * Each setting that affects the fit ends in Refit, which turns the scale into a rectangle size and
 * a transform; sorting changes only mark the graphics dirty. Nested canvases ask upwards: their
 * scale comes from the topmost canvas, and their order from the nearest one that overrides or is
 * the root. Enabling registers the canvas with CanvasSystem before the first fit.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/camera/Screen.h"

namespace Platform::UI {

namespace {
void Dirty() {
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->MarkGraphicsDirty();
}
} // namespace

RectTransform* Canvas::rectTransform() const { return gameObject() ? RectTransform::From(gameObject()->transform()) : nullptr; }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

// Each canvas met on the way up replaces the last, so the topmost wins; with none above, the
// canvas is its own root. Disabled canvases count as well.
Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) top = c;
    return const_cast<Canvas*>(top);
}

// The nearest canvas above answers for itself, so the call climbs until one overrides or is the
// root. A nested canvas with order 9 and no override, under a root with order 5, gives 5.
int Canvas::effectiveSortingOrder() const {
    if (m_overrideSorting || isRootCanvas()) return m_sortingOrder;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c->effectiveSortingOrder();
    return m_sortingOrder;
}

void Canvas::sortingOrder(int value) {
    m_sortingOrder = value;
    Dirty();
}

void Canvas::overrideSorting(bool value) {
    m_overrideSorting = value;
    Dirty();
}

void Canvas::uiScaleMode(ScaleMode value) {
    m_scaleMode = value;
    Refit();
}

void Canvas::referenceResolution(const glm::vec2& value) {
    if (value.x <= 0.0f || value.y <= 0.0f) {
        Log::Warning("Canvas " + gameObject()->name() + ": reference resolution must be positive");
        return;
    }
    m_referenceResolution = value;
    Refit();
}

void Canvas::screenMatchMode(ScreenMatchMode value) {
    m_screenMatch = value;
    Refit();
}

void Canvas::matchWidthOrHeight(float value) {
    m_match = std::clamp(value, 0.0f, 1.0f);
    Refit();
}

// Blends in log space, so doubling and halving cancel out. With a 1080x1920 reference on a
// 2160x1920 screen the logs are 1 and 0: match 0 gives 2, match 0.5 gives about 1.41, and Expand
// takes the smaller, 1.
float Canvas::ComputeScale() const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_constantScale;
    const float logWidth = std::log2(float(Screen::width()) / m_referenceResolution.x);
    const float logHeight = std::log2(float(Screen::height()) / m_referenceResolution.y);
    if (m_screenMatch == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->ComputeScale();
}

void Canvas::scaleFactor(float value) {
    // Written as a negated comparison so that NaN is refused too; Refit divides by this value.
    if (!(value > 0.0f)) {
        Log::Warning("Canvas " + gameObject()->name() + ": scale factor must be positive");
        return;
    }
    m_constantScale = value;
    Refit();
}

glm::vec2 Canvas::size() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->size() : glm::vec2(0.0f);
}

void Canvas::Refit() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const float scale = ComputeScale();
    const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
    rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rt->pivot(glm::vec2(0.5f));
    // With both anchors on one point the size delta is the whole size: a 2160x3840 screen at scale
    // 2 becomes 1080x1920 units.
    rt->sizeDelta(screen / scale);

    // Overlay: the canvas's world space is the screen, whatever its parent does.
    const Transform* parent = rt->parent();
    // Dividing by the parent's scale cancels it: scale 2 under a parent at 0.5 needs a local 4. A
    // zero parent axis takes the plain scale to avoid dividing by zero.
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    const glm::vec3 localScale(parentScale.x != 0 ? scale / parentScale.x : scale,
                               parentScale.y != 0 ? scale / parentScale.y : scale, 1.0f);
    if (rt->localScale() != localScale) rt->localScale(localScale);
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (parent && parent->rotation() != identity) rt->rotation(identity);
    if (!parent && rt->localRotation() != identity) rt->localRotation(identity);
    // The pivot is in the middle, so half the screen size puts the lower-left corner at pixel (0,
    // 0). Only x and y are compared, so a differing depth alone causes no write.
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    if (glm::vec2(rt->position()) != glm::vec2(centre)) rt->position(centre);
    Dirty();
}

void Canvas::Awake() {
    if (!rectTransform())
        Log::Error("Canvas on " + gameObject()->name() +
                   " needs a RectTransform: create the object with GameObject::Create<RectTransform>");
}

void Canvas::OnEnable() {
    Engine::Current().GetModule<CanvasSystem>().Register(this);
    Engine::Current().GetModule<EventSystem>(); // what is drawn on a canvas can be pressed
    Refit();
}

void Canvas::OnDisable() {
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->Unregister(this);
}

} // namespace Platform::UI
