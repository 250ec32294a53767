#pragma once
#include "platform/ui/LayoutGroup.h"

namespace Platform::UI {

class RectTransform;

// Children in a row or a column. With child control on an axis the group sets the
// children's sizes from their layout sizes (minimum, preferred, then flexible shares of
// what is left); without it, it only places them. Force expand gives every child at
// least a flexible share of 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void spacing(float value);
    bool childForceExpandWidth() const { return m_forceExpand[0]; }
    void childForceExpandWidth(bool value) { SetFlag(m_forceExpand[0], value); }
    bool childForceExpandHeight() const { return m_forceExpand[1]; }
    void childForceExpandHeight(bool value) { SetFlag(m_forceExpand[1], value); }
    bool childControlWidth() const { return m_control[0]; }
    void childControlWidth(bool value) { SetFlag(m_control[0], value); }
    bool childControlHeight() const { return m_control[1]; }
    void childControlHeight(bool value) { SetFlag(m_control[1], value); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
    void CalculateLayoutInput(int axis) const override;
    void SetLayoutAlongAxis(int axis) override;

private:
    void SetFlag(bool& flag, bool value);
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    bool m_vertical;
    float m_spacing = 0.0f;
    bool m_forceExpand[2] = {true, true};
    bool m_control[2] = {true, true};
};

} // namespace Platform::UI
