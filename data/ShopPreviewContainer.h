#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Brindo {

// Where the shop's 3D preview puts and turns the items (authored in the shop's scene).
class ShopPreviewContainer : public Platform::Component {
public:
    Platform::Ref<Platform::Transform> charaPreviewRotTfm;
    // One parent and one turning transform per category, for items not worn by the character.
    std::vector<Platform::Ref<Platform::Transform>> notOnCharacterItemPreviewParentArray;
    std::vector<Platform::Ref<Platform::Transform>> notOnCharacterItemPreviewRotTfmArray;
    Platform::Ref<Platform::Transform> previewCameraTfm;
    std::vector<Platform::Ref<Platform::Transform>> camTargetTfmArray; // camera target per category
    float camTweenDuration = 0.0f;                                      // seconds
};

} // namespace Brindo
