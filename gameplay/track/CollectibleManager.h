#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class BezierCurve;
class BezierSpline;
} // namespace Platform

namespace Brindo {

// Lays out a row of pickups along a spline when the level starts: the first at the spline's
// start, the others evenly spaced by distance (named "Gem 0", "Gem 1", ...), the last at
// about its end.
class CollectibleManager : public Platform::Behaviour {
public:
    Platform::BezierSpline* spline() const { return m_spline.get(); }
    void spline(Platform::BezierSpline* value);
    float numberOfCollectible() const { return m_numberOfCollectible; }
    void numberOfCollectible(float value) { m_numberOfCollectible = value; }
    // Name of the template copied for each pickup.
    const std::string& collectiblePrefab() const { return m_collectiblePrefab; }
    void collectiblePrefab(std::string value) { m_collectiblePrefab = std::move(value); }

    void Start() override;
    // Creates the row under this object.
    void LayOut();
    // Where a row of `count` pickups lies along `curve`, first to last.
    static std::vector<glm::vec3> RowPositions(const Platform::BezierCurve& curve, float count);

private:
    Platform::Ref<Platform::BezierSpline> m_spline;
    float m_numberOfCollectible = 0.0f;
    std::string m_collectiblePrefab;
};

} // namespace Brindo
