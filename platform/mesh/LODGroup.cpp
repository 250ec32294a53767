#include "platform/mesh/LODGroup.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"

namespace Platform {

void LODGroup::SetLODs(std::vector<LOD> lods) {
    m_lods = std::move(lods);
    for (size_t i = m_lods.size(); i-- > 1;)
        m_lods[i - 1].screenRelativeTransitionHeight =
            std::max(m_lods[i - 1].screenRelativeTransitionHeight, m_lods[i].screenRelativeTransitionHeight);
    GameObject::NoteStructureChange(); // the frame builder learns the renderers' levels again
}

int LODGroup::LevelAt(float relativeHeight) const {
    for (size_t i = 0; i < m_lods.size(); ++i)
        if (relativeHeight >= m_lods[i].screenRelativeTransitionHeight) return int(i);
    return -1;
}

float LODGroup::TransitionHeight(float size, float deviation, float viewPixels, float pixels) {
    if (!(deviation > 0.0f)) return 0.0f;
    if (!(viewPixels > 0.0f)) return std::numeric_limits<float>::infinity();
    // On a view `viewPixels` tall the group's `size` spans share * viewPixels pixels, and the
    // deviation that share times deviation / size.
    return pixels * size / (deviation * viewPixels);
}

} // namespace Platform
