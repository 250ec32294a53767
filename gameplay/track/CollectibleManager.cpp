/*
 * Computes evenly spaced places along the spline's world curve and puts a copy of the template at
 * each, under this object. Start does this once, so the spline, count and template name must be
 * set before it.
 */
#include "gameplay/track/CollectibleManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/spline/BezierSpline.h"

namespace Brindo {

void CollectibleManager::spline(Platform::BezierSpline* value) { m_spline = value; }

void CollectibleManager::Start() { LayOut(); }

std::vector<glm::vec3> CollectibleManager::RowPositions(const Platform::BezierCurve& curve, float count) {
    std::vector<glm::vec3> positions;
    // Written as a negation so that a NaN count also gives an empty row.
    if (!(count >= 1.0f)) return positions;
    const float length = curve.GetLengthApproximately(0.0f, 1.0f, 50);
    positions.push_back(curve.GetPoint(0.0f));
    float t = 0.0f;
    // `t` carries the place from one move to the next. Length 30 and count 4 give three moves of
    // 10; count 1 makes no move, so count - 1 = 0 is never divided by.
    for (int i = 0; float(i) < count - 1.0f; ++i) positions.push_back(curve.MoveAlongSpline(t, length / (count - 1.0f)));
    return positions;
}

void CollectibleManager::LayOut() {
    const Platform::BezierSpline* row = m_spline.get();
    if (!row) {
        Platform::Log::Error("CollectibleManager '" + gameObject()->name() + "': no spline");
        return;
    }
    const std::vector<glm::vec3> positions = RowPositions(row->worldCurve(), m_numberOfCollectible);
    // Each pickup's burst comes here when it is collected, and outlives it.
    transform()->ReserveChildren(size_t(transform()->childCount()) + 2 * positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        Platform::GameObject* copy = Platform::Templates::Instantiate(m_collectiblePrefab, transform());
        // If one copy can't be made, the rest of the row is given up.
        if (!copy) return;
        if (i > 0) copy->name("Gem " + std::to_string(i - 1));
        copy->transform()->position(positions[i]);
    }
}

} // namespace Brindo
