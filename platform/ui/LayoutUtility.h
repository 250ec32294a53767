#pragma once

namespace Platform::UI {

class RectTransform;

// The sizes an object offers a layout group, from its layout elements (graphics, layout
// groups, LayoutElement): per axis, 0 horizontal and 1 vertical.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rt, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
    // All three in one go.
    static void GetSizes(const RectTransform& rt, int axis, float& min, float& preferred, float& flexible);
    // Whether a LayoutElement takes the object out of layout.
    static bool IgnoresLayout(const RectTransform& rt);
};

} // namespace Platform::UI
