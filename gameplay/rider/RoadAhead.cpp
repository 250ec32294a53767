/*
 * Places this object, in the late update, at a point ahead of the rider, turned along the road
 * there. LateUpdate takes the point from the road and shifts it sideways by the rider's own
 * offset. If the framed shot follows something, it then swings the point about the shot by an
 * eased copy of the angle from FramingTurn, kept in m_turn between frames.
 */
#include "gameplay/rider/RoadAhead.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/rider/PlayerController.h"
#include "platform/camera/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"

namespace Brindo {
namespace {

// The road `ahead` beyond the normalized place `t`, straight on past its end.
glm::vec3 RoadPoint(const Platform::BezierSpline& road, float t, float ahead) {
    // On a road 50 long, t = 0.9 and 10 ahead give u = 1.1: the point lies 0.1 * 50 = 5 units past
    // the end, along the last tangent. The length must not be zero, which LateUpdate checks first.
    const float u = t + ahead / road.length();
    if (u <= 1.0f) return road.GetPoint(u);
    glm::vec3 tangent = road.GetTangent(1.0f);
    if (glm::dot(tangent, tangent) > 1e-8f) tangent = glm::normalize(tangent);
    return road.GetPoint(1.0f) + tangent * ((u - 1.0f) * road.length());
}

// The heading of a horizontal direction, radians, 0 along +z, positive toward +x.
float Heading(const glm::vec3& v) { return std::atan2(v.x, v.z); }

// `a - b` wrapped into [-pi, pi].
float Between(float a, float b) {
    // Headings jump at the half turn: 3.0 - (-3.0) = 6.0 is really a turn of about -0.28.
    float d = a - b;
    while (d > glm::pi<float>()) d -= glm::two_pi<float>();
    while (d < -glm::pi<float>()) d += glm::two_pi<float>();
    return d;
}

} // namespace

void RoadAhead::LateUpdate() {
    PlayerController* r = rider.get();
    const Platform::BezierSpline* road = r ? r->currentSpline() : nullptr;
    const Platform::BezierWalker* walker = r ? r->walker() : nullptr;
    if (!road || !walker || !(road->length() > 0.0f)) return;
    const float t = walker->normalizedT() + distance / road->length();
    glm::vec3 tangent = road->GetTangent(std::min(t, 1.0f));
    // Without a direction there is nothing to normalize, so the object keeps its last pose.
    if (glm::dot(tangent, tangent) < 1e-8f) return;
    tangent = glm::normalize(tangent);
    glm::vec3 point = RoadPoint(*road, walker->normalizedT(), distance);
    if (const Platform::Transform* body = r->movingWidth()) {
        // A quarter turn of the tangent on the ground: +z gives +x. On a vertical road it is zero
        // and the shift is skipped.
        const glm::vec3 right = glm::vec3(tangent.z, 0.0f, -tangent.x);
        if (glm::dot(right, right) > 1e-8f) point += glm::normalize(right) * body->localPosition().x;
    }

    const Platform::VirtualCamera* shot = framed.get();
    const Platform::Transform* followed = shot ? shot->follow() : nullptr;
    if (followed) {
        // Where the shot stands, without its damping: behind the followed target on its heading.
        const glm::vec3 f = followed->forward();
        const glm::quat yaw = glm::angleAxis(Heading(f), glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::vec3 eye = followed->position() + yaw * shot->followOffset;
        const float turn = FramingTurn(*shot, eye, point);
        // The first framing takes the turn outright. Later ones close a share that depends on
        // elapsed time, about 63% in 0.25 s, whatever the frame rate.
        m_turn = m_turning ? m_turn + (turn - m_turn) * (1.0f - std::exp(-Platform::Time::deltaTime() / kTurnSeconds)) : turn;
        m_turning = true;
        point = eye + glm::angleAxis(m_turn, glm::vec3(0.0f, 1.0f, 0.0f)) * (point - eye);
    }
    transform()->SetPositionAndRotation(point, Platform::Transform::LookRotation(tangent));
}

// Angles are measured from the heading of `aim`, so 0 leaves the aim where it is. The caller must
// have checked the rider, its road and its walker, which are used here unchecked.
float RoadAhead::FramingTurn(const Platform::VirtualCamera& shot, const glm::vec3& eye, const glm::vec3& aim) const {
    const PlayerController* r = rider.get();
    const glm::vec3 base = aim - eye;
    if (base.x * base.x + base.z * base.z < 1e-6f) return 0.0f;
    const float baseHeading = Heading(base);
    const float aspect = float(Platform::Screen::width()) / float(Platform::Screen::height());
    // Half the horizontal view, from the vertical one: 60 degrees at aspect 0.5 gives atan(0.577 *
    // 0.5), about 16 degrees.
    const float halfWidth = std::atan(std::tan(glm::radians(shot.lens.fieldOfView) * 0.5f) * aspect);
    const Platform::Transform* body = r->movingWidth() ? r->movingWidth() : r->transform();
    const float riderAngle = Between(Heading(body->position() - eye), baseHeading);
    // The widest run of the road from the rider on that fits the picture.
    float lo = riderAngle, hi = riderAngle;
    const Platform::BezierSpline& road = *r->currentSpline();
    const float t = r->walker()->normalizedT();
    for (float ahead = kFrameStep; ahead <= kFrameReach; ahead += kFrameStep) {
        const glm::vec3 seen = RoadPoint(road, t, ahead) - eye;
        if (seen.x * seen.x + seen.z * seen.z < 1e-6f) continue;
        const float angle = Between(Heading(seen), baseHeading);
        const float newLo = std::min(lo, angle), newHi = std::max(hi, angle);
        // Tested before storing, so the first point that would make the run too wide ends it and
        // is left out.
        if (newHi - newLo > 2.0f * halfWidth * kFrameFill) break;
        lo = newLo;
        hi = newHi;
    }
    const float keep = kRiderKeep * halfWidth;
    // Aims at the middle of the run, but the rider limits it: with a half width of 16 degrees the
    // turn stays within 8.8 of the rider's angle.
    return std::clamp(0.5f * (lo + hi), riderAngle - keep, riderAngle + keep);
}

} // namespace Brindo
