/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position under
 * the parent rectangle. Setters store their value, call Refit to work out the result and pass it
 * down to children, then call Changed to mark drawing and, where needed, layout. Moves made
 * directly on the transform come back through OnTransformChanged, which corrects the anchored
 * position instead. The fitting flag, the last seen version and the last fitted position let it
 * tell its own writes from outside ones.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"

namespace Platform::UI {

RectTransform* RectTransform::Create(const std::string& name, Transform* parent, glm::vec2 anchorMin,
                                     glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = go->transformAs<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->pivot(pivot);
    rt->anchoredPosition(position);
    rt->sizeDelta(size);
    return rt;
}

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    // The cached pointer belongs to m_knownParent. Between a change of parent and OnParentChanged
    // the two differ, and the parent is looked up directly.
    return p == m_knownParent ? m_parentRect : From(p);
}

const UiParts& RectTransform::parts() const {
    const auto& components = gameObject()->components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    // The lists are reused while the number of components and the last one are unchanged, which
    // spares the casts below on repeated calls.
    if (components.size() == m_partsCount && last == m_partsLast) return m_parts;
    m_partsCount = components.size();
    m_partsLast = last;
    m_parts.graphics.clear();
    m_parts.groups.clear();
    m_parts.masks.clear();
    m_parts.canvases.clear();
    m_parts.layoutElements.clear();
    m_parts.elements.clear();
    m_parts.layoutGroups.clear();
    for (const auto& owned : components) {
        Component* c = owned.get();
        if (c == this) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) m_parts.graphics.push_back(g);
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) m_parts.groups.push_back(g);
        if (auto* m = dynamic_cast<RectMask*>(c)) m_parts.masks.push_back(m);
        if (auto* k = dynamic_cast<Canvas*>(c)) m_parts.canvases.push_back(k);
        // One component can enter several lists: a LayoutGroup is a layout element as well. The
        // component is stored beside the interface so that callers can ask whether it is active.
        if (auto* e = dynamic_cast<const ILayoutElement*>(c)) m_parts.layoutElements.emplace_back(c, e);
        if (auto* e = dynamic_cast<LayoutElement*>(c)) m_parts.elements.push_back(e);
        if (auto* g = dynamic_cast<LayoutGroup*>(c)) m_parts.layoutGroups.push_back(g);
    }
    return m_parts;
}

void RectTransform::OnComponentAdded() {
    // Fills the lists and reserves room in the layout groups now, so a later layout pass finds
    // both ready.
    parts();
    KeepLayoutRoom();
}

void RectTransform::KeepLayoutRoom() {
    for (LayoutGroup* group : parts().layoutGroups) group->KeepRoomForChildren();
}

glm::vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return glm::vec2(0.0f);
    const glm::vec2 parentSize = p->m_size;
    // Finds the anchor point in the parent's local space, whose origin is the parent's pivot. With
    // a parent 200 wide and pivot 0.5, both anchors at 0 give -100, the left edge; anchors 0 and 1
    // with an own pivot of 0.5 give -100 + 100 = 0, the centre.
    return -p->m_pivot * parentSize + (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot) * parentSize;
}

void RectTransform::Refit(bool childrenToo) {
    const RectTransform* p = parentRect();
    const glm::vec2 parentSize = p ? p->m_size : glm::vec2(0.0f);
    // Anchors 0 and 1 in a parent 200 wide with a delta of -20 give 180. With equal anchors the
    // delta alone is the size.
    const glm::vec2 size = (m_anchorMax - m_anchorMin) * parentSize + m_sizeDelta;
    const bool sizeChanged = size != m_size;
    m_size = size;

    const glm::vec3 current = localPosition();
    const glm::vec3 target(anchorReference() + m_anchoredPosition, current.z);
    m_fittedLocal = target;
    if (current != target) {
        // Tells OnTransformChanged that this move comes from the fit, so it does not work the
        // anchored position out again from it.
        m_fitting = true;
        Transform::localPosition(target);
        m_fitting = false;
    }
    // Children are fitted to this size and pivot, and a plain move carries them along through the
    // hierarchy, so it stops here.
    if (!sizeChanged && !childrenToo) return;
    if (sizeChanged && m_layoutGroup)
        if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->MarkLayoutDirty(this);
    for (Transform* child : children())
        if (auto* rt = From(child)) rt->Refit(false);
}

void RectTransform::Changed(bool sizeOrAnchors) {
    CanvasSystem* system = Engine::FindModule<CanvasSystem>();
    if (!system) return;
    system->MarkGraphicsDirty();
    if (sizeOrAnchors) {
        system->MarkLayoutDirty(this);
        // A group on the parent may place this object by its size, so it is marked too.
        system->MarkLayoutDirty(parentRect());
    }
}

void RectTransform::MarkParentLayout() {
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->MarkLayoutDirty(parentRect());
}

void RectTransform::anchorMin(const glm::vec2& value) {
    if (value == m_anchorMin) return;
    m_anchorMin = value;
    Refit();
    Changed(true);
}

void RectTransform::anchorMax(const glm::vec2& value) {
    if (value == m_anchorMax) return;
    m_anchorMax = value;
    Refit();
    Changed(true);
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    if (min == m_anchorMin && max == m_anchorMax) return;
    m_anchorMin = min;
    m_anchorMax = max;
    Refit();
    Changed(true);
}

void RectTransform::pivot(const glm::vec2& value) {
    if (value == m_pivot) return;
    m_pivot = value;
    // A new pivot shifts the local origin inside the rectangle, so children need new local
    // positions even though the size is the same.
    Refit(true);
    Changed(false);
}

void RectTransform::anchoredPosition(const glm::vec2& value) {
    if (value == m_anchoredPosition) return;
    m_anchoredPosition = value;
    Refit();
    Changed(false);
}

void RectTransform::sizeDelta(const glm::vec2& value) {
    if (value == m_sizeDelta) return;
    m_sizeDelta = value;
    Refit();
    Changed(true);
}

void RectTransform::offsetMin(const glm::vec2& value) {
    const glm::vec2 offset = value - offsetMin();
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5 and an
    // offset of 10, the size drops by 10 and the position rises by 5: the left edge moves 5 + 5,
    // the right edge 5 - 5.
    m_sizeDelta -= offset;
    m_anchoredPosition += offset * (glm::vec2(1.0f) - m_pivot);
    Refit();
    Changed(true);
}

void RectTransform::offsetMax(const glm::vec2& value) {
    const glm::vec2 offset = value - offsetMax();
    // The mirror case: with pivot 0.5 and an offset of 10, the size and position grow by 10 and 5,
    // so the right edge moves 10 and the left stays.
    m_sizeDelta += offset;
    m_anchoredPosition += offset * m_pivot;
    Refit();
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = int(axis);
    const RectTransform* p = parentRect();
    const float parentSize = p ? p->m_size[a] : 0.0f;
    glm::vec2 delta = m_sizeDelta;
    // For a size of 150 in a parent 200 wide with anchors 0 and 1, the delta is -50. Without a
    // parent the delta is the size.
    delta[a] = size - parentSize * (m_anchorMax[a] - m_anchorMin[a]);
    sizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float end = farEdge ? 1.0f : 0.0f;
    glm::vec2 min = m_anchorMin, max = m_anchorMax, delta = m_sizeDelta, position = m_anchoredPosition;
    min[a] = end;
    max[a] = end;
    delta[a] = size;
    // The position refers to the pivot, not the edge. With inset 10, size 100 and pivot 0.5 it is
    // 60 from the left edge, or -60 from the right.
    position[a] = farEdge ? -inset - size * (1.0f - m_pivot[a]) : inset + size * m_pivot[a];
    const bool sizeOrAnchors = min != m_anchorMin || max != m_anchorMax || delta != m_sizeDelta;
    // A layout group that puts a child where it already is ends here and marks nothing dirty.
    if (!sizeOrAnchors && position == m_anchoredPosition) return;
    m_anchorMin = min;
    m_anchorMax = max;
    m_sizeDelta = delta;
    m_anchoredPosition = position;
    Refit();
    Changed(sizeOrAnchors);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const glm::mat4& m = localToWorldMatrix();
    return {glm::vec3(m * glm::vec4(r.xMin(), r.yMin(), 0, 1)), glm::vec3(m * glm::vec4(r.xMin(), r.yMax(), 0, 1)),
            glm::vec3(m * glm::vec4(r.xMax(), r.yMax(), 0, 1)), glm::vec3(m * glm::vec4(r.xMax(), r.yMin(), 0, 1))};
}

Rect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    // The box starts from a real corner and grows to hold all four, so a rotated rectangle is
    // covered too.
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Rect RectTransform::canvasRect() const {
    const Canvas* c = canvas();
    const RectTransform* root = c ? c->rootCanvas()->rectTransform() : nullptr;
    // Without a canvas there is no root to measure against, and the local rectangle is returned.
    if (!root) return rect();
    const Rect rootRect = root->rect();
    const auto corners = GetWorldCorners();
    glm::vec2 lo(0.0f), hi(0.0f);
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 p = glm::vec2(root->InverseTransformPoint(corners[i])) - rootRect.position();
        // The first corner seeds the box; starting from the zeros would stretch it to the origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// Searches from this object upwards, so the nearest canvas wins, including one on the object
// itself.
Canvas* RectTransform::canvas() const {
    for (const Transform* t = this; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

void RectTransform::OnTransformChanged() {
    CanvasSystem* system = Engine::FindModule<CanvasSystem>();
    if (system) system->MarkGraphicsDirty();
    if (m_fitting) {
        // Records the fit's own version, or the next notification would take it for an outside
        // move.
        m_seenVersion = version();
        return;
    }
    if (version() == m_seenVersion) {
        // No pose change: the sibling order moved.
        MarkParentLayout();
        return;
    }
    m_seenVersion = version();
    // Checked before the position, because the anchored position has to be worked out against the
    // new parent, which OnParentChanged does.
    if (parent() != m_knownParent) {
        OnParentChanged();
        return;
    }
    if (localPosition() != m_fittedLocal) {
        // Moved directly: the anchored position follows.
        m_anchoredPosition = glm::vec2(localPosition()) - anchorReference();
        m_fittedLocal = localPosition();
    }
}

void RectTransform::OnParentChanged() {
    // A second report of the same change does nothing.
    if (parent() == m_knownParent) return;
    CanvasSystem* system = Engine::FindModule<CanvasSystem>();
    if (system) {
        // Must run before the cache is updated below: m_parentRect is still the old parent here,
        // while parentRect() already finds the new one, so both are laid out again.
        system->MarkLayoutDirty(m_parentRect);
        system->MarkLayoutDirty(parentRect());
        system->BumpGroups();
    }
    m_knownParent = parent();
    m_parentRect = From(m_knownParent);
    if (m_parentRect) m_parentRect->KeepLayoutRoom();
    // A move that kept the local position keeps the anchored position; one that kept the
    // world pose keeps the place on screen.
    if (localPosition() != m_fittedLocal) m_anchoredPosition = glm::vec2(localPosition()) - anchorReference();
    Refit();
}

void RectTransform::OnEnable() {
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) {
        system->MarkGraphicsDirty();
        system->MarkLayoutDirty(parentRect());
    }
}

// Hiding needs the same marks as showing, so that the parent's group closes the gap.
void RectTransform::OnDisable() { OnEnable(); }

} // namespace Platform::UI
