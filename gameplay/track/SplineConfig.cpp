/*
 * Turns the spline of a road into drawn and solid geometry. Awake settles which spline is used and
 * Start sets off CreateBezierMesh, which has BuildSurface sample the spline into one strip, has
 * PieceCuts divide that strip by length, and hangs two sets of objects under the road. Sample i
 * owns vertices 2i and 2i + 1 and, except for the last sample, triangles 2i and 2i + 1. All three
 * functions count on that layout, so it can't be changed in one of them alone.
 */
#include "gameplay/track/SplineConfig.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/physics/MeshCollider.h"
#include "platform/spline/BezierSpline.h"

namespace Brindo {

Platform::BezierSpline* SplineConfig::spline() const { return m_spline.get(); }

void SplineConfig::spline(Platform::BezierSpline* value) { m_spline = value; }

void SplineConfig::Awake() {
    // A spline set before Awake is kept.
    if (!m_spline) m_spline = GetComponent<Platform::BezierSpline>();
}

void SplineConfig::Start() {
    // The surface takes the width, precision level and material as they are now; setting them
    // later doesn't alter what is built.
    if (drawSurface) CreateBezierMesh();
}

Platform::MeshPtr SplineConfig::BuildSurface(const Platform::BezierSpline& spline, int32_t n, float allowedWidth) {
    if (n < 1) return nullptr;
    const float length = spline.GetLengthApproximately(0.0f, 1.0f, n);
    // The length cancels out and leaves 1/n: with n = 4 the samples lie at 0, 0.25, 0.5 and 0.75.
    // For a spline of no length the step is 0 instead of a division by zero.
    const float step = length > 0.0f ? (length / float(n)) / length : 0.0f;

    std::vector<glm::vec3> points(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) points[size_t(i)] = spline.GetPoint(step * float(i));

    std::vector<glm::vec3> vertices(static_cast<size_t>(2 * n));
    std::vector<glm::vec2> uv(static_cast<size_t>(2 * n));
    std::vector<uint32_t> triangles(static_cast<size_t>(6 * n - 6));
    for (int32_t i = 0; i < n; ++i) {
        const size_t k = size_t(i);
        // The sum of the segments before and after gives an inner sample the mean direction of the
        // bend; the end samples have one segment only.
        glm::vec3 d(0.0f);
        if (i < n - 1) d += points[k + 1] - points[k];
        if (i > 0) d += points[k] - points[k - 1];
        const float dl = glm::length(d);
        // Where neighbouring samples coincide d stays zero, and both vertices fall on the centre
        // line instead of becoming NaN.
        if (dl > 0.0f) d /= dl;
        // A quarter turn in the XZ plane, so that a pair is level across the road: d = (0, 0, 1)
        // gives side (-1, 0, 0).
        const glm::vec3 side(-d.z, 0.0f, d.x);
        vertices[2 * k] = points[k] + side * allowedWidth;
        vertices[2 * k + 1] = points[k] - side * allowedWidth;
        // Runs up from -1: with n = 4 it is -1, -0.75, -0.5, -0.25.
        const float v = float(i) / float(n) - 1.0f;
        uv[2 * k] = {0.0f, v};
        uv[2 * k + 1] = {1.0f, v};
        if (i < n - 1) {
            const uint32_t a = uint32_t(2 * i);
            uint32_t* t = &triangles[6 * k];
            t[0] = a;
            t[1] = a + 2;
            t[2] = a + 1;
            t[3] = a + 1;
            t[4] = a + 2;
            t[5] = a + 3;
        }
    }

    auto mesh = std::make_shared<Platform::Mesh>("road");
    mesh->vertices(std::move(vertices));
    mesh->triangles(std::move(triangles));
    mesh->uv(std::move(uv));
    return mesh;
}

std::vector<int32_t> SplineConfig::PieceCuts(const std::vector<glm::vec3>& pairs) {
    const auto samples = int32_t(pairs.size() / 2);
    if (samples < 2) return {};
    const auto middle = [&](int32_t i) { return 0.5f * (pairs[size_t(2 * i)] + pairs[size_t(2 * i + 1)]); };
    std::vector<int32_t> cuts{0};
    float run = 0.0f; // along the road since the last cut
    for (int32_t i = 1; i < samples; ++i) {
        run += glm::distance(middle(i), middle(i - 1));
        // With samples 10 apart a cut comes after 13 steps, at 130. For 30 such samples the cuts
        // are 0, 13 and 26; the rest of 30 is under 64, so 26 is dropped and the result is 0, 13,
        // 29.
        if (run >= kPieceLength) {
            cuts.push_back(i);
            run = 0.0f;
        }
    }
    // A rest shorter than half a piece goes with the piece before it.
    if (cuts.back() != samples - 1 && cuts.size() > 1 && run < 0.5f * kPieceLength) cuts.pop_back();
    // Skipped when the last sample is already a cut, which would otherwise give an empty piece.
    if (cuts.back() != samples - 1) cuts.push_back(samples - 1);
    return cuts;
}

void SplineConfig::CreateBezierMesh() {
    const Platform::BezierSpline* road = m_spline.get();
    // The level check also keeps BuildSurface from returning nullptr, as the mesh is used below
    // without a test.
    if (!road || m_precisionLevel < 1) {
        Platform::Log::Error("SplineConfig '" + gameObject()->name() + "': no surface built (" +
                             (road ? "precision level " + std::to_string(m_precisionLevel) + " is below 1"
                                   : std::string("no spline")) +
                             ")");
        return;
    }
    Platform::MeshPtr mesh = BuildSurface(*road, m_precisionLevel, allowedWidth);
    // Both surfaces show the same pieces: two samples' pairs of vertices make two triangles.
    std::vector<Platform::MeshPtr> pieces;
    // At precision level 1 there are no cuts, so both objects are made without pieces.
    const std::vector<int32_t> cuts = PieceCuts(mesh->vertices());
    for (size_t k = 0; k + 1 < cuts.size(); ++k)
        pieces.push_back(mesh->Piece(size_t(2 * cuts[k]), size_t(2 * (cuts[k + 1] - cuts[k]))));
    auto makeSurface = [&](const glm::vec3& position) {
        Platform::GameObject* object = Platform::GameObject::Create("road");
        object->layer(kRoadLayer);
        object->transform()->position(position);
        for (const Platform::MeshPtr& piece : pieces) {
            Platform::GameObject* part = Platform::GameObject::Create("road piece", object->transform());
            part->layer(kRoadLayer);
            // Both surfaces refer to the same piece meshes, so a change to one shows in both.
            part->AddComponent<Platform::MeshFilter>()->sharedMesh(piece);
            auto* renderer = part->AddComponent<Platform::MeshRenderer>();
            renderer->sharedMaterial(m_roadMat);
            renderer->castShadows(false);
        }
        // Kept under the road (world pose unchanged) so it goes with the level.
        object->transform()->SetParent(transform(), true);
        return object;
    };
    // The first surface stands at the origin, the copy at the road object; then the first
    // one drops below the spline.
    Platform::GameObject* first = makeSurface(glm::vec3(0.0f));
    Platform::GameObject* copy = makeSurface(transform()->position());
    first->transform()->position(first->transform()->position() + glm::vec3(0.0f, -kSurfaceDrop, 0.0f));
    // The copy on the spline is solid, so a crashed rider lands on the road.
    copy->AddComponent<Platform::MeshCollider>()->SetMesh(mesh->vertices(), mesh->triangles());
    m_surface = first;
    m_surfaceCopy = copy;
}

} // namespace Brindo
