/*
 * Holds minimum, preferred and flexible sizes per axis, which LayoutUtility weighs against those
 * of the other layout elements on the same object. The named width and height accessors and the
 * axis-based overrides read the same arrays, with index 0 for width and 1 for height. Size setters
 * go through Set, so a real change marks the layout dirty.
 */
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/ILayoutElement.h"

namespace Platform::UI {

// Sizes an object asks of the layout group it is in, overriding what its graphics say.
// -1 leaves a size to the graphics; ignoreLayout takes the object out of the group.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return m_ignoreLayout; }
    void ignoreLayout(bool value);
    float minWidth() const { return m_min[0]; }
    void minWidth(float value) { Set(m_min[0], value); }
    float minHeight() const { return m_min[1]; }
    void minHeight(float value) { Set(m_min[1], value); }
    float preferredWidth() const { return m_preferred[0]; }
    void preferredWidth(float value) { Set(m_preferred[0], value); }
    float preferredHeight() const { return m_preferred[1]; }
    void preferredHeight(float value) { Set(m_preferred[1], value); }
    float flexibleWidth() const { return m_flexible[0]; }
    void flexibleWidth(float value) { Set(m_flexible[0], value); }
    float flexibleHeight() const { return m_flexible[1]; }
    void flexibleHeight(float value) { Set(m_flexible[1], value); }
    int layoutPriority() const override { return m_priority; }
    void layoutPriority(int value);

    // The mask keeps the index within the two entries.
    float minSize(int axis) const override { return m_min[axis & 1]; }
    float preferredSize(int axis) const override { return m_preferred[axis & 1]; }
    float flexibleSize(int axis) const override { return m_flexible[axis & 1]; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float value);
    void MarkDirty();

    bool m_ignoreLayout = false;
    // LayoutUtility skips negative offers, so an untouched size leaves the choice to other
    // elements.
    float m_min[2] = {-1.0f, -1.0f};
    float m_preferred[2] = {-1.0f, -1.0f};
    float m_flexible[2] = {-1.0f, -1.0f};
    // The highest priority with a non-negative size wins in LayoutUtility, and equal priorities
    // take the larger size.
    int m_priority = 1;
};

} // namespace Platform::UI
