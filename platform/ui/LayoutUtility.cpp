/*
 * Reduces the layout elements on an object to one minimum, preferred and flexible size per axis.
 * GetSizes offers the elements' values to three separate picks, and the single-size getters call
 * it and return one result.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {

// Highest priority wins; ties take the largest; negative values have no say.
struct Pick {
    float value;
    // Starts very low so that the first non-negative offer replaces the initial value. Offers of
    // 50 at priority 0, then -1 and 30 at priority 1, end at 30.
    int priority = -0x7fffffff;
    void Offer(float v, int p) {
        if (v < 0.0f) return;
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
};

} // namespace

void LayoutUtility::GetSizes(const RectTransform& rt, int axis, float& min, float& preferred, float& flexible) {
    // The picks are independent, so the minimum may come from one element and the preferred size
    // from another. With no usable offer a size is 0.
    Pick pickMin{0.0f}, pickPreferred{0.0f}, pickFlexible{0.0f};
    for (const auto& [component, element] : rt.parts().layoutElements) {
        if (!component->isActiveAndEnabled() || component->IsDestroying()) continue;
        const int p = element->layoutPriority();
        pickMin.Offer(element->minSize(axis), p);
        pickPreferred.Offer(element->preferredSize(axis), p);
        pickFlexible.Offer(element->flexibleSize(axis), p);
    }
    min = pickMin.value;
    // A minimum of 100 with a preferred size of 60 gives a preferred size of 100.
    preferred = std::max(pickMin.value, pickPreferred.value);
    flexible = pickFlexible.value;
}

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    float min, preferred, flexible;
    GetSizes(rt, axis, min, preferred, flexible);
    return min;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    float min, preferred, flexible;
    GetSizes(rt, axis, min, preferred, flexible);
    return preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    float min, preferred, flexible;
    GetSizes(rt, axis, min, preferred, flexible);
    return flexible;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    for (const LayoutElement* e : rt.parts().elements)
        if (e->ignoreLayout() && e->isActiveAndEnabled() && !e->IsDestroying()) return true;
    return false;
}

} // namespace Platform::UI
