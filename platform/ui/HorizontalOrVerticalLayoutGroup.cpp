/*
 * Lays children out in a line, with one code path for rows and columns. On each axis
 * CalculateLayoutInput combines the children's sizes into the group's totals, and
 * SetLayoutAlongAxis then shares out the actual size using those totals, so they must be current
 * for that axis. Both read children through GetChildSizes, which keeps measuring and placing in
 * agreement.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void HorizontalOrVerticalLayoutGroup::spacing(float value) {
    if (value == m_spacing) return;
    m_spacing = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // A child the group doesn't size counts with its own sizeDelta as both minimum and preferred,
    // so it can't be squeezed.
    if (!m_control[axis]) {
        min = preferred = child.sizeDelta()[axis];
        flexible = 0.0f;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (m_forceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) const {
    const float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    // True when the axis runs across the line: the height of a row or the width of a column. Sizes
    // then combine by maximum instead of by sum.
    const bool alongOtherAxis = m_vertical != (axis == 1);
    float sumMin = padding, sumPreferred = padding, sumFlexible = 0.0f;
    const auto& children = rectChildren();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            sumMin = std::max(min + padding, sumMin);
            sumPreferred = std::max(preferred + padding, sumPreferred);
            sumFlexible = std::max(flexible, sumFlexible);
        } else {
            sumMin += min + m_spacing;
            sumPreferred += preferred + m_spacing;
            sumFlexible += flexible;
        }
    }
    // Each child added a gap, but there is none after the last.
    if (!alongOtherAxis && !children.empty()) {
        sumMin -= m_spacing;
        sumPreferred -= m_spacing;
    }
    SetLayoutInputForAxis(sumMin, std::max(sumMin, sumPreferred), sumFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlongAxis(int axis) {
    const float size = rectTransform()->size()[axis];
    const float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    const bool alongOtherAxis = m_vertical != (axis == 1);
    const float alignment = GetAlignmentOnAxis(axis);
    const auto& children = rectChildren();

    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child may grow to the whole inner size, others stop at preferred: with
            // inner 180, minimum 50 and preferred 100, it gets 180 or 100. Below the minimum it
            // keeps the minimum and overflows. The inner max keeps the upper bound from falling
            // under the lower one.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (m_control[axis])
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
        }
        return;
    }

    float pos = axis == 0 ? this->padding().left : this->padding().top;
    float flexibleShare = 0.0f;
    const float surplus = size - totalPreferred(axis);
    if (surplus > 0.0f) {
        // With nobody to take the surplus, the whole line is aligned as a block. Padding is taken
        // off because the total includes it. Otherwise the surplus is split per flexible unit: 60
        // over a total of 3 gives 20 each.
        if (totalFlexible(axis) == 0.0f)
            pos = GetStartOffset(axis, totalPreferred(axis) - padding);
        else if (totalFlexible(axis) > 0.0f)
            flexibleShare = surplus / totalFlexible(axis);
    }
    float minToPreferred = 0.0f;
    // How far all children grow from minimum to preferred together: totals 100 and 200 in a size
    // of 150 give 0.5. Equal totals would divide by zero, so they stay at 0.
    if (totalMin(axis) != totalPreferred(axis))
        minToPreferred = std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.0f, 1.0f);

    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleShare;
        // An uncontrolled child keeps its size and is aligned within its slot; the next child
        // still starts after the full slot.
        if (m_control[axis])
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
        pos += childSize + m_spacing;
    }
}

} // namespace Platform::UI
