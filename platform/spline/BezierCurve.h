#pragma once
#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// A control point of a Bezier spline. Handles are offsets from the point: handleIn toward
// the previous point, handleOut toward the next one.
struct BezierPoint {
    glm::vec3 position{0.0f};
    glm::vec3 handleIn{0.0f};
    glm::vec3 handleOut{0.0f};

    // A point whose handles are mirrored (a smooth joint).
    static BezierPoint Smooth(const glm::vec3& position, const glm::vec3& handleOut) {
        return {position, -handleOut, handleOut};
    }
};

// A piecewise cubic Bezier curve through its control points, in the points' own space.
//
// A normalized position t runs from 0 at the first point to 1 at the end of the curve and is
// proportional to the distance travelled along it (arc length), not to the raw curve
// parameter. Arc-length tables are built on the first query after an edit and reused, so
// queries don't allocate. On a looping curve the last point joins back to the first and
// positions wrap; on an open one they are clamped to [0, 1].
class BezierCurve {
public:
    BezierCurve() = default;
    explicit BezierCurve(std::vector<BezierPoint> points, bool loop = false);

    // Editing.
    size_t pointCount() const { return m_points.size(); }
    const std::vector<BezierPoint>& points() const { return m_points; }
    const BezierPoint& point(size_t index) const { return m_points[index]; }
    void SetPoints(std::vector<BezierPoint> points);
    void SetPoint(size_t index, const BezierPoint& point);
    void AddPoint(const BezierPoint& point);
    void InsertPoint(size_t index, const BezierPoint& point);
    void RemovePoint(size_t index);
    void Clear();
    bool loop() const { return m_loop; }
    void loop(bool value);
    // Sets every handle from the neighbouring points (Catmull-Rom like); smoothness is the
    // handle length as a share of the distance to the neighbour.
    void SetAutoHandles(float smoothness = 1.0f / 3.0f);
    // Copies `source` with every point and handle carried through the affine `matrix`
    // (a Bezier curve maps exactly under affine maps). Reuses this curve's storage.
    void AssignTransformed(const BezierCurve& source, const glm::mat4& matrix);
    // Bumped by every edit.
    uint64_t version() const { return m_version; }

    // Queries.
    size_t segmentCount() const;
    // Arc length of the whole curve.
    float length() const;
    // Arc length between two normalized positions, integrated with `accuracy` steps per
    // segment spanned (at least 1; more is closer). The order of the two ends doesn't matter.
    float GetLengthApproximately(float from = 0.0f, float to = 1.0f, int accuracy = 50) const;
    // Point at a normalized position.
    glm::vec3 GetPoint(float normalizedT) const;
    // Unit direction of travel at a normalized position; +z when the curve has no extent.
    glm::vec3 GetTangent(float normalizedT) const;
    // Point of the curve nearest to `position`, with its normalized position. Each segment
    // that may hold a nearer point is scanned at `accuracy` samples (at least 2), then the
    // best sample is refined, so the answer is much finer than the sample spacing.
    glm::vec3 FindNearestPointTo(const glm::vec3& position, float& normalizedT, int accuracy = 100) const;
    glm::vec3 FindNearestPointTo(const glm::vec3& position, int accuracy = 100) const;
    // Moves `normalizedT` by `distance` along the curve (negative goes back) and returns the
    // point reached. Clamped at the ends of an open curve, wrapped on a loop.
    glm::vec3 MoveAlongSpline(float& normalizedT, float distance) const;

    // Raw parameter access: segment index and parameter u in [0, 1].
    glm::vec3 Evaluate(size_t segment, float u) const;
    glm::vec3 Derivative(size_t segment, float u) const;
    // Normalized position of a raw (segment, u) location.
    float NormalizedAt(size_t segment, float u) const;

    // Brings a normalized position into range: wrapped on a loop, clamped otherwise.
    float Wrap(float normalizedT) const;

private:
    // Cubic in power form: a u^3 + b u^2 + c u + d.
    struct Segment {
        glm::vec3 a, b, c, d;
        glm::vec3 boundsMin, boundsMax; // of the four control points (they hull the curve)
    };
    struct Location {
        size_t segment;
        float u;
    };

    void Touch();
    void EnsureCache() const;
    float SegmentArc(size_t segment, float u0, float u1) const;
    Location LocationAt(float normalizedT) const;
    float DistanceAt(size_t segment, float u) const;
    float RefineNearest(size_t segment, float lo, float hi, const glm::vec3& position, float& bestU) const;

    std::vector<BezierPoint> m_points;
    bool m_loop = false;
    uint64_t m_version = 1;

    // Caches, rebuilt when m_cacheVersion falls behind m_version.
    mutable uint64_t m_cacheVersion = 0;
    mutable std::vector<Segment> m_segments;
    // Bounds of each run of kGroupSize segments, so a search passes over far stretches at once.
    struct Group {
        glm::vec3 boundsMin, boundsMax;
    };
    static constexpr size_t kGroupSize = 16;
    mutable std::vector<Group> m_groups;
    // Arc-length table: entries m_segFirst[s] .. m_segFirst[s + 1] cover segment s at equal
    // steps of u; m_cumulative[k] is the arc length from the start to entry k.
    mutable std::vector<uint32_t> m_segFirst;
    mutable std::vector<float> m_cumulative;
    mutable float m_length = 0.0f;
};

} // namespace Platform
