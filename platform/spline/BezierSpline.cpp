/*
 * Serves world-space queries from a cached, transformed copy of the local curve. Edits only move a
 * version number; worldCurve() compares versions when asked and rebuilds if needed.
 */
#include "platform/spline/BezierSpline.h"

#include "platform/core/Transform.h"

namespace Platform {

void BezierSpline::SetPoints(std::vector<BezierPoint> points, bool loop) {
    m_local.SetPoints(std::move(points));
    m_local.loop(loop);
}

const BezierCurve& BezierSpline::worldCurve() const {
    const Transform* t = transform();
    const uint32_t transformVersion = t ? t->version() : 0;
    if (m_worldFromLocal == m_local.version() && m_worldFromTransform == transformVersion)
        return m_world;
    const glm::mat4 matrix = t ? t->localToWorldMatrix() : glm::mat4(1.0f);
    // A transform version can move without the pose changing; keep the tables then.
    if (m_worldFromLocal != m_local.version() || matrix != m_worldMatrix) {
        m_world.AssignTransformed(m_local, matrix);
        m_worldMatrix = matrix;
    }
    // Stored even when the tables were kept, so the next query returns early without comparing
    // matrices again.
    m_worldFromLocal = m_local.version();
    m_worldFromTransform = transformVersion;
    return m_world;
}

} // namespace Platform
