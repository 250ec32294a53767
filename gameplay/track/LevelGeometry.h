#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/track/LevelData.h"
#include "platform/spline/BezierCurve.h"

namespace Brindo {

// A place on a road in the world: the rider's frame there (facing along the road, as the
// walker turns it).
struct RoadPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// A trigger volume: a box turned with the road.
struct TriggerBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};

    bool TouchesSphere(const glm::vec3& sphereCenter, float radius) const;
    // Separating-axis test of two boxes (touching counts).
    bool TouchesBox(const TriggerBox& other) const;
};

// The shapes of a level's track in world space, shared by the level builder and the level
// checker so both place every element the same way: the roads' curves, the poses along
// them and the trigger volumes of gates, switches and the other triggers.
class LevelGeometry {
public:
    // Trigger sizes: depth along the road and height above it. The volumes reach kEdge past
    // the road's edges so that a rider steered fully to one side still touches them.
    static constexpr float kGateDepth = 1.0f;
    static constexpr float kSwitchDepth = 2.0f;
    static constexpr float kTriggerDepth = 1.0f;
    static constexpr float kTriggerHeight = 3.0f;
    static constexpr float kEdge = 1.0f;
    static constexpr float kCoinRadius = 0.5f;
    static constexpr float kKeyRadius = 0.6f;
    static constexpr float kKeyHeight = 1.0f;
    // The rider's trigger collider under its sideways offset (the rider template's hitbox).
    static constexpr glm::vec3 kHitboxCenter{0.0f, 0.85f, 0.0f};
    static constexpr glm::vec3 kHitboxSize{0.5f, 1.7f, 1.0f};

    explicit LevelGeometry(const LevelData& level);

    const LevelData& level() const { return *m_level; }
    size_t roadCount() const { return m_curves.size(); }
    const Platform::BezierCurve& curve(int road) const { return m_curves[size_t(road)]; }
    float length(int road) const { return m_lengths[size_t(road)]; }
    float width(int road) const;

    // The frame at a distance along a road (clamped to the road).
    RoadPose PoseAt(int road, float at) const;
    // The world point of a place; the road must exist.
    glm::vec3 PointAt(const RoadPlace& place) const;
    // Sideways span of a side of a road: [min, max] of the offset.
    static glm::vec2 SideSpan(RoadSide side, float width);
    TriggerBox Box(int road, float at, RoadSide side, float depth, float height = kTriggerHeight) const;
    // The rider's hitbox with its root at `pose` and its offset `offset` under the root.
    static TriggerBox Hitbox(const RoadPose& pose, const glm::vec3& offset);

    // The spline a coin row lies along: the road between `from` and `to`, offset sideways
    // by the lane and lifted by the height.
    Platform::BezierCurve RowCurve(const CoinRowData& row) const;

private:
    const LevelData* m_level;
    std::vector<Platform::BezierCurve> m_curves;
    std::vector<float> m_lengths;
};

} // namespace Brindo
