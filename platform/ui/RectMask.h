#pragma once
#include "platform/core/Component.h"

namespace Platform::UI {

// Clips everything below it (drawing and pointer hits) to its rectangle.
class RectMask : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform::UI
