#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Platform::UI {

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace Platform::UI
