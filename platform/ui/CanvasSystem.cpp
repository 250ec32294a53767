/*
 * Keeps the enabled canvases and selectables, runs queued layout, and turns the canvas trees into
 * a draw list and a matching list of touchable graphics. Refresh drives it all: screen size, then
 * layout, then a rebuild if something marked the graphics dirty. A rebuild sorts the canvases that
 * draw in their own place and walks each tree, passing alpha, clipping and raycast blocking down
 * by value. The frame tick and the accessors both go through Refresh, so readers get lists that
 * match the current layout. Raycasts read the touch list backwards, since later entries lie on
 * top.
 */
#include "platform/ui/CanvasSystem.h"

#include <algorithm>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Selectable.h"

namespace Platform::UI {

CanvasSystem::CanvasSystem() = default;

CanvasSystem::~CanvasSystem() = default;

// A second call for a listed canvas keeps its number. Enabling a canvas again after Unregister
// gives it a new, higher one, which puts it above others of equal order.
void CanvasSystem::Register(Canvas* canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) != m_canvases.end()) return;
    canvas->m_registration = m_nextRegistration++;
    m_canvases.push_back(canvas);
    m_graphicsDirty = true;
}

void CanvasSystem::Unregister(Canvas* canvas) {
    std::erase(m_canvases, canvas);
    m_graphicsDirty = true;
}

void CanvasSystem::Register(Selectable* selectable) {
    if (std::find(m_selectables.begin(), m_selectables.end(), selectable) == m_selectables.end())
        m_selectables.push_back(selectable);
}

void CanvasSystem::Unregister(Selectable* selectable) { std::erase(m_selectables, selectable); }

void CanvasSystem::CheckScreenSize() {
    if (Screen::width() == m_screenWidth && Screen::height() == m_screenHeight) return;
    m_screenWidth = Screen::width();
    m_screenHeight = Screen::height();
    // Loops over a copy, so a change to m_canvases during a refit can't invalidate the iteration.
    const std::vector<Canvas*> canvases = m_canvases;
    for (Canvas* c : canvases) c->Refit();
    m_graphicsDirty = true;
}

void CanvasSystem::Tick() {
    // Indexed with the size read each round, so the loop stays valid if UpdateVisuals makes the
    // list grow.
    for (size_t i = 0; i < m_selectables.size(); ++i) m_selectables[i]->UpdateVisuals();
    Refresh();
}

// Climbs through the unbroken run of parents with layout groups and queues only the top one, since
// a child's size can affect each of them. Marking C in A > B > C, all with groups, queues A; the
// flag keeps a second mark from queueing A again. Marks made by the layout itself are ignored.
void CanvasSystem::MarkLayoutDirty(RectTransform* rt) {
    if (!rt || m_inLayout || !rt->m_layoutGroup) return;
    RectTransform* root = rt;
    for (RectTransform* p = root->parentRect(); p && p->m_layoutGroup; p = p->parentRect()) root = p;
    if (root->m_layoutQueued) return;
    root->m_layoutQueued = true;
    m_layoutQueue.emplace_back(root);
}

// A group places its children before they are visited, so nested groups work from the size their
// parent has just given them.
void CanvasSystem::LayoutTree(RectTransform* rt, int axis) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    if (LayoutGroup* group = rt->m_layoutGroup) group->SetLayout(axis);
    for (Transform* child : rt->children())
        if (auto* c = RectTransform::From(child)) LayoutTree(c, axis);
}

void CanvasSystem::UpdateLayout() {
    if (m_layoutQueue.empty() || m_inLayout) return;
    m_inLayout = true;
    ++m_layoutPass;
    // Takes the whole queue and leaves the emptied work list in its place, so both vectors keep
    // their capacity. The references are resolved at each use because a rectangle may be destroyed
    // while it waits.
    m_layoutWork.swap(m_layoutQueue);
    for (const Ref<RectTransform>& ref : m_layoutWork)
        if (RectTransform* rt = ref.get()) rt->m_layoutQueued = false;
    // Widths first everywhere, then heights (a text's height depends on its width).
    for (int axis = 0; axis < 2; ++axis) {
        for (const Ref<RectTransform>& ref : m_layoutWork)
            if (RectTransform* rt = ref.get()) LayoutTree(rt, axis);
        ++m_layoutPass;  // sizes cached for widths are stale for heights
    }
    m_layoutWork.clear();
    ++m_layoutPass;
    m_inLayout = false;
    m_graphicsDirty = true;
}

// The order matters: a new screen size refits canvases, layout works from those sizes, and the
// rebuild reads the final rectangles. A call arriving during a rebuild doesn't start another.
void CanvasSystem::Refresh() {
    CheckScreenSize();
    UpdateLayout();
    if (m_graphicsDirty && !m_inRebuild) Rebuild();
}

const DrawList& CanvasSystem::drawList() {
    Refresh();
    return m_drawList;
}

const std::vector<RaycastEntry>& CanvasSystem::raycastEntries() {
    Refresh();
    return m_raycast;
}

// Gathers what a nested canvas with its own sorting would have inherited had the walk come down to
// it. Groups and masks are applied from the top, and each further mask narrows the clip to the
// overlap. Groups that ignore their parents reset alpha and blocking but not the clip.
CanvasSystem::Inherited CanvasSystem::InheritedAbove(const Transform* transform, int sortingOrder) const {
    const Transform* chain[64];
    int count = 0;
    for (const Transform* t = transform; t && count < 64; t = t->parent()) chain[count++] = t;
    Inherited state;
    state.sortingOrder = sortingOrder;
    CanvasGroup::Effect effect;
    for (int i = count - 1; i >= 0; --i) {
        const GameObject& go = *chain[i]->gameObject();
        CanvasGroup::Apply(go, effect);
        if (const RectMask* mask = go.GetComponent<RectMask>(); mask && mask->enabled()) {
            if (const auto* rt = RectTransform::From(go.transform())) {
                const Rect r = rt->screenRect();
                state.clip = state.clipped ? RectTransformUtility::Intersect(state.clip, r) : r;
                state.clipped = true;
            }
        }
    }
    state.alpha = effect.alpha;
    state.blocksRaycasts = effect.blocksRaycasts;
    return state;
}

void CanvasSystem::Rebuild() {
    m_inRebuild = true;
    m_drawList.Clear();
    m_raycast.clear();
    m_drawRoots.clear();
    // Nested canvases without an override are left out here; the walk reaches them through their
    // parent's tree.
    for (Canvas* c : m_canvases)
        if (c->isActiveAndEnabled() && c->rectTransform() && (c->overrideSorting() || c->isRootCanvas()))
            m_drawRoots.push_back(c);
    // Registration numbers are unique, so equal orders still sort the same way each time although
    // std::sort isn't stable.
    std::sort(m_drawRoots.begin(), m_drawRoots.end(), [](const Canvas* a, const Canvas* b) {
        const int oa = a->effectiveSortingOrder(), ob = b->effectiveSortingOrder();
        return oa != ob ? oa < ob : a->registrationOrder() < b->registrationOrder();
    });
    for (Canvas* root : m_drawRoots) {
        const int order = root->effectiveSortingOrder();
        Inherited state;
        state.sortingOrder = order;
        if (!root->isRootCanvas()) state = InheritedAbove(root->transform()->parent(), order);
        Visit(root->transform(), state, root, true);
    }
    m_drawList.End();
    ++m_rebuilds;
    m_graphicsDirty = false;
    m_inRebuild = false;
}

void CanvasSystem::Visit(Transform* transform, Inherited state, const Canvas* drawRoot, bool isRoot) {
    GameObject* go = transform->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    if (auto* rt = RectTransform::From(transform)) {
        VisitParts(*rt, state, drawRoot, isRoot);
        return;
    }
    // A plain transform in the tree (no rectangle): only its groups count.
    CanvasGroup::Effect effect{state.alpha, true, state.blocksRaycasts};
    CanvasGroup::Apply(*go, effect);
    state.alpha = effect.alpha;
    state.blocksRaycasts = effect.blocksRaycasts;
    for (Transform* child : transform->children()) Visit(child, state, drawRoot, false);
}

void CanvasSystem::VisitParts(RectTransform& rt, Inherited state, const Canvas* drawRoot, bool isRoot) {
    const UiParts& parts = rt.parts();
    // An enabled overriding canvas has its own entry in m_drawRoots, so going on would emit its
    // content twice. When it is disabled, its content draws with the parent. The root of the walk
    // skips this test, or it would reject itself.
    if (!isRoot)
        for (const Canvas* canvas : parts.canvases)
            if (canvas->overrideSorting() && canvas != drawRoot && canvas->enabled() && !canvas->IsDestroying())
                return;  // drawn in its own place
    for (const CanvasGroup* group : parts.groups) {
        if (!group->enabled() || group->IsDestroying()) continue;
        if (group->ignoreParentGroups()) {
            state.alpha = 1.0f;
            state.blocksRaycasts = true;
        }
        state.alpha *= group->alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    }
    for (const RectMask* mask : parts.masks) {
        if (!mask->enabled() || mask->IsDestroying()) continue;
        const Rect r = rt.screenRect();
        state.clip = state.clipped ? RectTransformUtility::Intersect(state.clip, r) : r;
        state.clipped = true;
        // One enabled mask is enough: others on this object would clip to the same rectangle.
        break;
    }
    // An object's graphics go out before its children, so children draw on top and are hit first.
    for (Graphic* graphic : parts.graphics)
        if (graphic->enabled() && !graphic->IsDestroying()) Emit(*graphic, rt, state);
    for (Transform* child : rt.children()) Visit(child, state, drawRoot, false);
}

void CanvasSystem::Emit(Graphic& graphic, const RectTransform& rt, const Inherited& state) {
    const glm::mat4& m = rt.localToWorldMatrix();
    const Rect local = rt.rect();
    bool visible = true;
    if (state.clipped) {
        // An empty clip hides the graphic from both drawing and touches.
        if (state.clip.width <= 0.0f || state.clip.height <= 0.0f) return;
        visible = RectTransformUtility::ScreenBounds(m, local).Overlaps(state.clip);
    }
    // Recorded before the visibility and alpha tests below, so a graphic at alpha 0 still takes
    // touches. One outside the clip is recorded too, and Hits turns it down by its clipRect.
    if (graphic.raycastTarget() && state.blocksRaycasts) {
        RaycastEntry& e = m_raycast.emplace_back();
        e.graphic = &graphic;
        e.toScreen = m;
        e.rect = local;
        e.clipped = state.clipped;
        e.clipRect = state.clip;
        e.sortingOrder = state.sortingOrder;
    }
    if (!visible || state.alpha <= 0.0f || !graphic.drawsSomething()) return;
    DrawState draw;
    draw.toScreen = m;
    draw.alpha = state.alpha;
    // Points into the caller's state, so it is valid only while Populate runs.
    draw.clip = state.clipped ? &state.clip : nullptr;
    draw.sortingOrder = state.sortingOrder;
    // The length of the matrix's x column is the pixels per local unit, whatever the rotation:
    // scale 2 turned by 90 degrees gives (0, 2), still 2.
    draw.pixelScale = glm::length(glm::vec2(m[0]));
    graphic.Populate(m_drawList, draw);
    m_drawList.End();
}

namespace {
// Whether a touch at `screenPoint` lands on the entry's graphic.
bool Hits(const RaycastEntry& e, const glm::vec2& screenPoint) {
    // The clip is in screen pixels and is tested first; the graphic's own rectangle needs the
    // point in local units, and a failed conversion counts as a miss.
    if (e.clipped && !e.clipRect.Contains(screenPoint)) return false;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenToLocal(e.toScreen, screenPoint, local)) return false;
    return e.rect.Contains(local) && e.graphic->IsRaycastLocationValid(screenPoint);
}
} // namespace

Graphic* CanvasSystem::Raycast(const glm::vec2& screenPoint) {
    Refresh();
    // Decrementing inside the condition lets an unsigned index run down to 0 and skips an empty
    // list.
    for (size_t i = m_raycast.size(); i-- > 0;)
        if (Hits(m_raycast[i], screenPoint)) return m_raycast[i].graphic;
    return nullptr;
}

// Replaces the contents of out, topmost graphic first.
void CanvasSystem::RaycastAll(const glm::vec2& screenPoint, std::vector<Graphic*>& out) {
    out.clear();
    Refresh();
    for (size_t i = m_raycast.size(); i-- > 0;)
        if (Hits(m_raycast[i], screenPoint)) out.push_back(m_raycast[i].graphic);
}

} // namespace Platform::UI
