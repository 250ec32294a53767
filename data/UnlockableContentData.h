#pragma once
#include <cstdint>
#include <vector>

namespace Brindo {

// Unlock state of one content category: the equipped item and the unlocked items, in the
// order they were unlocked. Item 0 is unlocked from the start.
struct UnlockableContentData {
    int32_t currentUnlockableContentID = 0;
    std::vector<int32_t> unlockedContentList{0};

    bool operator==(const UnlockableContentData&) const = default;
};

} // namespace Brindo
