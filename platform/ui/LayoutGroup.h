#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/text/TextAnchor.h"
#include "platform/ui/ILayoutElement.h"

namespace Platform::UI {

class RectTransform;

// Space kept free inside a layout group's rectangle.
struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Places and sizes the active children of its object (those not ignoring layout), and
// offers its own size to a group above. Runs when something it depends on changed:
// children added, removed, reordered or toggled, their layout sizes, its own rectangle.
// Moving a child by hand lasts until the group runs again; switch the group off to keep it.
class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    const RectOffset& padding() const { return m_padding; }
    void padding(const RectOffset& value);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void childAlignment(TextAnchor value);

    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int axis) const override;

    // Lays its children out along one axis (the canvas system's layout pass).
    void SetLayout(int axis);
    // Runs the layout now instead of before the next raycast or drawing.
    void LayoutNow();

    RectTransform* rectTransform() const;
    // Room for every child, shown or not: one shown later joins without allocating. The
    // rect transform calls this as children and the group join it.
    void KeepRoomForChildren() const;

    // Subclasses that override these call the base version.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Fills the totals for `axis` (SetLayoutInputForAxis) from rectChildren().
    virtual void CalculateLayoutInput(int axis) const = 0;
    virtual void SetLayoutAlongAxis(int axis) = 0;

    const std::vector<RectTransform*>& rectChildren() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) const;
    float totalMin(int axis) const { return m_totalMin[axis]; }
    float totalPreferred(int axis) const { return m_totalPreferred[axis]; }
    float totalFlexible(int axis) const { return m_totalFlexible[axis]; }
    // Where content `requiredSpaceWithoutPadding` long starts, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0 at the left/top, 0.5 centre, 1 right/bottom.
    float GetAlignmentOnAxis(int axis) const;
    // Pins a child to the left (axis 0) or top (axis 1) edge at `pos`; a negative size keeps its own.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);
    void MarkDirty();

private:
    void EnsureInput(int axis) const;
    bool CachedThisPass(uint64_t stamp) const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    mutable std::vector<RectTransform*> m_children;
    mutable uint64_t m_childrenPass = 0;
    mutable uint64_t m_inputPass[2] = {0, 0};
    mutable float m_totalMin[2] = {0, 0};
    mutable float m_totalPreferred[2] = {0, 0};
    mutable float m_totalFlexible[2] = {0, 0};
};

} // namespace Platform::UI
