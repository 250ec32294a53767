#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/mesh/Material.h"
#include "platform/mesh/Mesh.h"

namespace Platform {
class BezierSpline;
class GameObject;
} // namespace Platform

namespace Brindo {

// Sits on a road (a Bezier spline): how far the rider may steer sideways, whether the road
// is the last one, and the road surface built from the spline when the road starts.
class SplineConfig : public Platform::Behaviour {
public:
    static constexpr int kRoadLayer = 15;
    static constexpr float kSurfaceDrop = 0.12f;
    // The surface is drawn in pieces about this long, so that a frame leaves out far ones.
    static constexpr float kPieceLength = 128.0f;

    // Half-width of the road: the rider's sideways offset stays within ±allowedWidth.
    float allowedWidth = 2.0f;
    // Reaching the end of this road wins the level.
    bool terminus = false;
    // False for a path through the air (a jump): no surface is built.
    bool drawSurface = true;
    // This road's index in the records of its level (-1: not built from them).
    int32_t road = -1;

    // The road's spline; the one on the same object unless set.
    Platform::BezierSpline* spline() const;
    void spline(Platform::BezierSpline* value);
    // Points sampled along the spline for the surface; at least 1.
    int32_t precisionLevel() const { return m_precisionLevel; }
    void precisionLevel(int32_t value) { m_precisionLevel = value; }
    const Platform::MaterialPtr& roadMaterial() const { return m_roadMat; }
    void roadMaterial(Platform::MaterialPtr value) { m_roadMat = std::move(value); }

    void Awake() override;
    void Start() override;

    // Builds the surface: an object "road" on the road layer 0.12 below the vertices (which
    // are in world space) and a copy at this object's position, solid. Each shows the surface
    // in pieces (children on the road layer, see PieceCuts). Does nothing (with an error
    // logged) when there is no spline or the precision level is below 1.
    void CreateBezierMesh();
    // The surface mesh alone: 2n vertices in pairs across the road (the first of each pair
    // on the left), 6n - 6 indices; nullptr when n < 1.
    static Platform::MeshPtr BuildSurface(const Platform::BezierSpline& spline, int32_t n, float allowedWidth);
    // Where a strip of vertex pairs across the road (as BuildSurface makes them) is cut into
    // pieces: the first sample of each piece, then the last sample; a piece ends at the next
    // one's first sample, which both share. Pieces are kPieceLength along the road or a little
    // more (the last one takes in a short rest). Empty for fewer than two samples.
    static std::vector<int32_t> PieceCuts(const std::vector<glm::vec3>& pairs);

    // The two surface objects once built (the first is the one 0.12 below), their pieces below them.
    Platform::GameObject* surface() const { return m_surface.get(); }
    Platform::GameObject* surfaceCopy() const { return m_surfaceCopy.get(); }

private:
    Platform::Ref<Platform::BezierSpline> m_spline;
    int32_t m_precisionLevel = 100;
    Platform::MaterialPtr m_roadMat;
    Platform::Ref<Platform::GameObject> m_surface;
    Platform::Ref<Platform::GameObject> m_surfaceCopy;
};

} // namespace Brindo
