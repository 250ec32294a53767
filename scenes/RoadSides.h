#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace Platform {
class Transform;
}

namespace Brindo {

// The sides and open ends of a level's road surfaces. A road's surface is a sheet drawn twice,
// its copy SplineConfig::kSurfaceDrop below: seen from beside or at an end the two sheets would
// show apart, a step at every corner. The sides close them into a slab. They are made as one
// mesh and drawn in pieces along the roads, cut where the surfaces are (SplineConfig::PieceCuts).
class RoadSides {
public:
    // `pairs`: a surface's vertices, two across the road at each sample (as SplineConfig builds
    // them). Its sides go `depth` down; an end is closed unless a piece of road goes on from it.
    // `inset` pulls the sides in (a piece that overlaps a road keeps its sides inside the road's).
    void Add(const std::vector<glm::vec3>& pairs, float depth, bool closeStart, bool closeEnd, float inset = 0.0f);
    // An object "RoadSides" under `parent` with the pieces, tinted like the roads; nothing when
    // nothing was added.
    void Build(Platform::Transform* parent, const Platform::Color& roadTint) const;

private:
    void Quad(const glm::vec3& a, const glm::vec3& b, float depth);

    std::vector<glm::vec3> m_vertices;
    std::vector<uint32_t> m_triangles;
    std::vector<size_t> m_pieceEnds; // each piece's end in m_triangles, in triangles
};

} // namespace Brindo
