#include "scenes/RoadSides.h"

#include <memory>

#include "gameplay/track/SplineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshRenderer.h"
#include "scenes/Build.h"

namespace Brindo {
namespace {

constexpr float kSideShade = 0.62f; // of the road's tint: the kerb's face, darker than its top

} // namespace

void RoadSides::Quad(const glm::vec3& a, const glm::vec3& b, float depth) {
    const glm::vec3 down(0.0f, -depth, 0.0f);
    const auto first = uint32_t(m_vertices.size());
    m_vertices.insert(m_vertices.end(), {a, b, a + down, b + down});
    m_triangles.insert(m_triangles.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
}

void RoadSides::Add(const std::vector<glm::vec3>& pairs, float depth, bool closeStart, bool closeEnd, float inset) {
    const size_t samples = pairs.size() / 2;
    if (samples < 2) return;
    // Pulled in along the pair, toward the middle.
    const auto edge = [&](size_t i, int side) {
        const glm::vec3 self = pairs[2 * i + size_t(side)], other = pairs[2 * i + size_t(1 - side)];
        const glm::vec3 across = other - self;
        const float width = glm::length(across);
        return width > 2.0f * inset && width > 0.0f ? self + across * (inset / width) : self;
    };
    // Each side as one strip, so its normals run smoothly round bends; its triangles go to the
    // pieces they fall in, the ends' to the first and last.
    const auto first = uint32_t(m_vertices.size());
    for (int side = 0; side < 2; ++side)
        for (size_t i = 0; i < samples; ++i) {
            const glm::vec3 top = edge(i, side);
            m_vertices.insert(m_vertices.end(), {top, top - glm::vec3(0.0f, depth, 0.0f)});
        }
    const std::vector<int32_t> cuts = SplineConfig::PieceCuts(pairs);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        if (k == 0 && closeStart) Quad(edge(0, 0), edge(0, 1), depth);
        for (int side = 0; side < 2; ++side)
            for (auto i = uint32_t(cuts[k]); i < uint32_t(cuts[k + 1]); ++i) {
                const uint32_t a = first + uint32_t(side) * uint32_t(2 * samples) + 2 * i;
                m_triangles.insert(m_triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
            }
        if (k + 2 == cuts.size() && closeEnd) Quad(edge(samples - 1, 0), edge(samples - 1, 1), depth);
        m_pieceEnds.push_back(m_triangles.size() / 3);
    }
}

void RoadSides::Build(Platform::Transform* parent, const Platform::Color& roadTint) const {
    if (m_triangles.empty()) return;
    // The normals are the whole mesh's, so the pieces meet without a seam.
    Platform::Mesh whole("road sides");
    whole.vertices(m_vertices);
    whole.triangles(m_triangles);
    whole.RecalculateNormals();
    const Platform::Color tint(roadTint.r * kSideShade, roadTint.g * kSideShade, roadTint.b * kSideShade);
    Platform::MaterialPtr material = Build::Lit("RoadSides", tint, 0.2f, 0.1f);
    material->SetFloat("_DoubleSided", 1.0f);
    Platform::Transform* sides = Build::Child(parent, "RoadSides");
    size_t begin = 0;
    for (const size_t end : m_pieceEnds) {
        Platform::MeshRenderer* renderer = Build::Part(sides, "RoadSides piece", whole.Piece(begin, end - begin), material);
        renderer->castShadows(false);
        begin = end;
    }
}

} // namespace Brindo
