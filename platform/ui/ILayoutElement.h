#pragma once

namespace Platform::UI {

// Sizes a layout group asks of its children, per axis (0 horizontal, 1 vertical).
// A negative value means "no opinion"; among the elements of one object that have one,
// the highest layoutPriority wins, ties take the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;
    virtual float flexibleSize(int axis) const = 0;
    virtual int layoutPriority() const { return 0; }
};

} // namespace Platform::UI
