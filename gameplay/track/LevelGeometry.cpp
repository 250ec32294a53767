/*
 * Turns places on roads into world-space frames, boxes and curves, and tests boxes for contact.
 * The constructor stores one curve and one length per road in the level's own order, so an index
 * from RoadIndex fits both lists. PoseAt supplies the frame that PointAt, Box and RowCurve build
 * on. The level is kept by pointer, so it must outlive the geometry and keep its roads as they
 * were.
 */
#include "gameplay/track/LevelGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace Brindo {

bool TriggerBox::TouchesSphere(const glm::vec3& sphereCenter, float radius) const {
    // Works in the box's own frame, where the nearest point is a plain clamp. With a half extent
    // of 1, a centre at 1.5 and a radius of 0.5, the gap is 0.5 and 0.25 <= 0.25 counts as
    // touching.
    const glm::vec3 local = glm::inverse(rotation) * (sphereCenter - center);
    const glm::vec3 nearest = glm::clamp(local, -halfExtents, halfExtents);
    const glm::vec3 d = local - nearest;
    return glm::dot(d, d) <= radius * radius;
}

bool TriggerBox::TouchesBox(const TriggerBox& other) const {
    const glm::mat3 a = glm::mat3_cast(rotation);
    const glm::mat3 b = glm::mat3_cast(other.rotation);
    const glm::vec3 d = other.center - center;
    auto separated = [&](const glm::vec3& axis) {
        const float n = glm::dot(axis, axis);
        // Parallel edges give a cross product near zero, which can't separate anything; the face
        // axes cover that case.
        if (n < 1e-10f) return false;
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += halfExtents[i] * std::fabs(glm::dot(a[i], axis));
            rb += other.halfExtents[i] * std::fabs(glm::dot(b[i], axis));
        }
        // The axes aren't normalised. Both sides grow with the axis length, so the tolerance is
        // scaled by it too.
        return std::fabs(glm::dot(d, axis)) > ra + rb + 1e-6f * std::sqrt(n);
    };
    // Three face axes of each box, then the nine edge pairs: one separating axis is enough to rule
    // out contact.
    for (int i = 0; i < 3; ++i)
        if (separated(a[i]) || separated(b[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(a[i], b[j]))) return false;
    return true;
}

const RoadData* LevelData::FindRoad(const std::string& road) const {
    const int i = RoadIndex(road);
    return i < 0 ? nullptr : &roads[size_t(i)];
}

int LevelData::RoadIndex(const std::string& road) const {
    for (size_t i = 0; i < roads.size(); ++i)
        if (roads[i].name == road) return int(i);
    // Callers must test for -1 before using it as an index.
    return -1;
}

LevelGeometry::LevelGeometry(const LevelData& level) : m_level(&level) {
    m_curves.reserve(level.roads.size());
    for (const RoadData& road : level.roads) {
        m_curves.emplace_back(road.points, false);
        m_lengths.push_back(m_curves.back().length());
    }
}

float LevelGeometry::width(int road) const { return m_level->roads[size_t(road)].width; }

RoadPose LevelGeometry::PoseAt(int road, float at) const {
    const Platform::BezierCurve& c = m_curves[size_t(road)];
    const float len = m_lengths[size_t(road)];
    // At 30 on a road of 120 gives 0.25, and 130 gives 1. A road without length stays at its
    // start.
    const float t = len > 0.0f ? std::clamp(at / len, 0.0f, 1.0f) : 0.0f;
    RoadPose pose;
    pose.position = c.GetPoint(t);
    glm::vec3 forward = c.GetTangent(t);
    const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
    // A vertical tangent is parallel to the up vector and leaves the heading undefined, so a fixed
    // one is used.
    if (glm::length(glm::cross(forward, worldUp)) < 1e-6f) forward = glm::vec3(0.0f, 0.0f, 1.0f);
    pose.rotation = Platform::Transform::LookRotation(forward, worldUp);
    pose.forward = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    pose.right = pose.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    pose.up = pose.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    return pose;
}

glm::vec3 LevelGeometry::PointAt(const RoadPlace& place) const {
    const RoadPose pose = PoseAt(m_level->RoadIndex(place.road), place.at);
    return pose.position + pose.right * place.lane + pose.up * place.height;
}

glm::vec2 LevelGeometry::SideSpan(RoadSide side, float width) {
    // The width counts from the centre line to each side: a width of 2 gives -3 to 0 on the left
    // and 0 to 3 on the right.
    const float edge = width + kEdge;
    switch (side) {
    case RoadSide::Left: return {-edge, 0.0f};
    case RoadSide::Right: return {0.0f, edge};
    case RoadSide::Full: break;
    }
    return {-edge, edge};
}

TriggerBox LevelGeometry::Box(int road, float at, RoadSide side, float depth, float height) const {
    const RoadPose pose = PoseAt(road, at);
    const glm::vec2 span = SideSpan(side, width(road));
    TriggerBox box;
    box.rotation = pose.rotation;
    // The box stands on the road, hence half the height. The right side of a width of 2 is centred
    // 1.5 to the right.
    box.center = pose.position + pose.right * (0.5f * (span.x + span.y)) + pose.up * (0.5f * height);
    box.halfExtents = {0.5f * (span.y - span.x), 0.5f * height, 0.5f * depth};
    return box;
}

TriggerBox LevelGeometry::Hitbox(const RoadPose& pose, const glm::vec3& offset) {
    TriggerBox box;
    box.rotation = pose.rotation;
    box.center = pose.position + pose.rotation * (offset + kHitboxCenter);
    box.halfExtents = 0.5f * kHitboxSize;
    return box;
}

Platform::BezierCurve LevelGeometry::RowCurve(const CoinRowData& row) const {
    const int road = m_level->RoadIndex(row.road);
    const float span = row.to - row.from;
    // Keeps samples at most 3 units apart: a span of 10 gives 5 points, 2.5 apart. At least two
    // are needed, or the division by samples - 1 fails. A row may run backwards.
    const int samples = std::max(2, int(std::ceil(std::fabs(span) / 3.0f)) + 1);
    std::vector<Platform::BezierPoint> points;
    points.reserve(size_t(samples));
    for (int i = 0; i < samples; ++i) {
        const float at = row.from + span * float(i) / float(samples - 1);
        const RoadPose pose = PoseAt(road, at);
        points.push_back({pose.position + pose.right * row.lane + pose.up * row.height, glm::vec3(0.0f), glm::vec3(0.0f)});
    }
    Platform::BezierCurve curve(std::move(points), false);
    curve.SetAutoHandles();
    return curve;
}

} // namespace Brindo
