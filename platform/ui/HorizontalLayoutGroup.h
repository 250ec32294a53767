#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Platform::UI {

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

} // namespace Platform::UI
