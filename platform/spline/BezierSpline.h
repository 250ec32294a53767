#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/spline/BezierCurve.h"

namespace Platform {

// A Bezier spline placed in the world by its object's transform. Its points are authored in
// the object's local space; every query answers in world space (positions, lengths and
// normalized positions by world distance). The world copy is rebuilt only when the points or
// the transform change.
class BezierSpline : public Component {
public:
    BezierSpline() = default;

    // The authored points, in local space. Edits through localCurve() are picked up by the
    // next query.
    BezierCurve& localCurve() { return m_local; }
    const BezierCurve& localCurve() const { return m_local; }
    void SetPoints(std::vector<BezierPoint> points, bool loop = false);
    size_t pointCount() const { return m_local.pointCount(); }
    bool loop() const { return m_local.loop(); }
    void loop(bool value) { m_local.loop(value); }

    // The curve in world space.
    const BezierCurve& worldCurve() const;

    float length() const { return worldCurve().length(); }
    float GetLengthApproximately(float from = 0.0f, float to = 1.0f, int accuracy = 50) const {
        return worldCurve().GetLengthApproximately(from, to, accuracy);
    }
    glm::vec3 GetPoint(float normalizedT) const { return worldCurve().GetPoint(normalizedT); }
    glm::vec3 GetTangent(float normalizedT) const { return worldCurve().GetTangent(normalizedT); }
    glm::vec3 FindNearestPointTo(const glm::vec3& worldPosition, float& normalizedT, int accuracy = 100) const {
        return worldCurve().FindNearestPointTo(worldPosition, normalizedT, accuracy);
    }
    glm::vec3 FindNearestPointTo(const glm::vec3& worldPosition, int accuracy = 100) const {
        return worldCurve().FindNearestPointTo(worldPosition, accuracy);
    }
    glm::vec3 MoveAlongSpline(float& normalizedT, float distance) const {
        return worldCurve().MoveAlongSpline(normalizedT, distance);
    }
    float Wrap(float normalizedT) const { return m_local.Wrap(normalizedT); }

private:
    BezierCurve m_local;
    mutable BezierCurve m_world;
    mutable uint64_t m_worldFromLocal = 0;     // m_local.version() the world copy was made from
    mutable uint32_t m_worldFromTransform = 0; // transform version it was made with
    mutable glm::mat4 m_worldMatrix{1.0f};
};

} // namespace Platform
