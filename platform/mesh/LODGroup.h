#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/mesh/Renderer.h"

namespace Platform {

// One level of detail: the renderers it shows while the group stands at least this share of
// a view's height, down to where the next level takes over.
struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<Ref<Renderer>> renderers;
};

// Levels of detail of one object, finest first: as it grows smaller on screen a coarser level
// is drawn instead, and nothing below the last level's share. The frame builder picks the level
// per view from the group's size at its depth; a renderer in none of the levels is drawn as
// usual, and so is every level while the group is disabled.
class LODGroup : public Component {
public:
    LODGroup() = default;

    // Shares fall from level to level; one out of order is raised to the level after it.
    void SetLODs(std::vector<LOD> lods);
    const std::vector<LOD>& lods() const { return m_lods; }
    int lodCount() const { return int(m_lods.size()); }
    // The side of the box that holds every level, in the object's units, around the reference point.
    float size() const { return m_size; }
    void size(float value) { m_size = value > 0.0f ? value : 0.0f; }
    glm::vec3 localReferencePoint() const { return m_referencePoint; }
    void localReferencePoint(const glm::vec3& value) { m_referencePoint = value; }

    // The level shown at this share of a view's height; -1 below the last level.
    int LevelAt(float relativeHeight) const;
    // The share of a view `viewPixels` tall under which a level whose surface departs by at most
    // `deviation` (object units) from the finest moves nothing by more than `pixels`.
    static float TransitionHeight(float size, float deviation, float viewPixels, float pixels);

private:
    std::vector<LOD> m_lods;
    float m_size = 1.0f;
    glm::vec3 m_referencePoint{0.0f};
};

} // namespace Platform
