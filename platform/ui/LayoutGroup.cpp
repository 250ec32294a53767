/*
 * Supplies what concrete layout groups share: the list of children to place, cached size totals,
 * padding and alignment, and the marks that make the canvas system run a layout. In a pass,
 * SetLayout first makes sure the totals for an axis exist and then lets the subclass place the
 * children along it. The child list and the totals carry the number of the pass that filled them,
 * so repeated queries within one pass reuse them.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

RectTransform* LayoutGroup::rectTransform() const {
    return gameObject() ? RectTransform::From(gameObject()->transform()) : nullptr;
}

void LayoutGroup::MarkDirty() {
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) {
        RectTransform* rt = rectTransform();
        system->MarkLayoutDirty(rt);
        if (rt) system->MarkLayoutDirty(rt->parentRect());
    }
}

void LayoutGroup::padding(const RectOffset& value) {
    if (value == m_padding) return;
    m_padding = value;
    MarkDirty();
}

void LayoutGroup::childAlignment(TextAnchor value) {
    if (value == m_childAlignment) return;
    m_childAlignment = value;
    MarkDirty();
}

void LayoutGroup::OnEnable() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The first group enabled on an object takes the slot; a second one leaves it alone.
    if (!rt->m_layoutGroup) rt->m_layoutGroup = this;
    Engine::Current().GetModule<CanvasSystem>();
    MarkDirty();
}

void LayoutGroup::OnDisable() {
    RectTransform* rt = rectTransform();
    // A group that does not hold the slot must not clear it for the one that does.
    if (!rt || rt->m_layoutGroup != this) return;
    rt->m_layoutGroup = nullptr;
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->MarkLayoutDirty(rt->parentRect());
}

void LayoutGroup::LayoutNow() {
    CanvasSystem& system = Engine::Current().GetModule<CanvasSystem>();
    system.MarkLayoutDirty(rectTransform());
    system.UpdateLayout();
}

// Outside a layout pass this is false whatever the stamp, so queries made between passes compute
// afresh and see the latest changes.
bool LayoutGroup::CachedThisPass(uint64_t stamp) const {
    const CanvasSystem* system = Engine::FindModule<CanvasSystem>();
    return system && system->inLayout() && stamp == system->layoutPass();
}

void LayoutGroup::KeepRoomForChildren() const {
    const RectTransform* rt = rectTransform();
    const size_t count = rt ? rt->children().size() : 0;
    // Doubling, so a group built child by child reserves a few times, not once a child.
    if (m_children.capacity() < count) m_children.reserve(std::max(count, 2 * m_children.capacity()));
}

const std::vector<RectTransform*>& LayoutGroup::rectChildren() const {
    if (CachedThisPass(m_childrenPass)) return m_children;
    // Clearing keeps the capacity, so refilling need not allocate. The returned reference is to
    // this same vector, and a later call may refill it.
    m_children.clear();
    const RectTransform* rt = rectTransform();
    KeepRoomForChildren();
    if (rt)
        for (Transform* child : rt->children()) {
            auto* c = RectTransform::From(child);
            if (!c || !c->gameObject()->activeInHierarchy() || c->gameObject()->IsDestroying()) continue;
            if (LayoutUtility::IgnoresLayout(*c)) continue;
            m_children.push_back(c);
        }
    const CanvasSystem* system = Engine::FindModule<CanvasSystem>();
    m_childrenPass = system && system->inLayout() ? system->layoutPass() : 0;
    return m_children;
}

// The axis indexes two-entry arrays directly and must be 0 or 1.
void LayoutGroup::EnsureInput(int axis) const {
    if (CachedThisPass(m_inputPass[axis])) return;
    CalculateLayoutInput(axis);
    const CanvasSystem* system = Engine::FindModule<CanvasSystem>();
    m_inputPass[axis] = system && system->inLayout() ? system->layoutPass() : 0;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) const {
    m_totalMin[axis] = min;
    m_totalPreferred[axis] = preferred;
    m_totalFlexible[axis] = flexible;
}

float LayoutGroup::minSize(int axis) const {
    EnsureInput(axis);
    return m_totalMin[axis];
}

float LayoutGroup::preferredSize(int axis) const {
    EnsureInput(axis);
    return m_totalPreferred[axis];
}

float LayoutGroup::flexibleSize(int axis) const {
    EnsureInput(axis);
    return m_totalFlexible[axis];
}

void LayoutGroup::SetLayout(int axis) {
    if (!isActiveAndEnabled() || !rectTransform()) return;
    EnsureInput(axis);
    SetLayoutAlongAxis(axis);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The vertical factor is turned round because offsets on axis 1 are counted down from the top.
    return axis == 0 ? HorizontalFactor(m_childAlignment) : 1.0f - VerticalFactor(m_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const float available = rectTransform()->size()[axis];
    // For a width of 200, padding of 10 on both sides and content 100 long, the surplus is 80;
    // centred, the content starts at 10 + 40 = 50. Content too long for the room gives a negative
    // surplus, which moves a centred start back past the padding.
    const float surplus = available - required;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // The call below puts both anchors on one edge, where sizeDelta is the size itself.
    if (size < 0.0f) size = child.sizeDelta()[axis];
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, pos, size);
}

} // namespace Platform::UI
