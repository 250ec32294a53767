#pragma once
#include "platform/ui/Graphic.h"

namespace Platform::UI {

// Draws nothing but takes pointer events over its rectangle (touch areas).
class InvisibleGraphic : public Graphic {
public:
    void Populate(DrawList&, const DrawState&) override {}
    bool drawsSomething() const override { return false; }
};

} // namespace Platform::UI
