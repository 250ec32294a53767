#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

#include "data/CatalogueEnums.h"

namespace Brindo {

// One unlockable item. Sprites and templates are referred to by name.
struct UnlockableContent {
    UnlockableContentType unlockableContentType = UnlockableContentType::TYPE1;
    ClaimType claimType = ClaimType::Shop;
    std::string icon;          // sprite name
    std::string contentToLoad; // template name
};

// One content category; an item's index in unlockableContentArray is its identity in the save.
struct UnlockableContentInfo {
    UnlockableContentType unlockableContentType = UnlockableContentType::TYPE1;
    UnlockableContentInstantiationType unlockableContentInstantiationType = UnlockableContentInstantiationType::ON_CHARACTER;
    int32_t firstBuyPrice = 0;
    int32_t classicBuyPrice = 0;
    std::string tabIcon; // sprite name
    std::vector<UnlockableContent> unlockableContentArray;
};

// One visual theme: sky material and fog.
struct ThemeProfile {
    std::string skybox; // material name
    bool enableFog = false;
    Platform::Color fogColor{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Brindo
