/*
 * Finds where a ray first enters a shape, with the distance and the outward normal there. RayShape
 * picks the routine by type and applies the distance limit to balls, capsules and boxes; a mesh is
 * handed the limit and does its own search. The direction must be a unit vector, as the ball
 * formula assumes it and t is returned as a distance. A ray starting inside a ball, capsule or box
 * reports no hit.
 */
#include "platform/physics/sim/Raycast.h"

#include <cmath>

#include "platform/physics/sim/TriangleMesh.h"

namespace Platform::Sim {

namespace {

bool RaySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float& t) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d);
    float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.0f) return false; // inside
    if (b > 0.0f) return false;
    // From 5 units away, aimed at the centre of a unit ball: b = -5, cc = 24, disc = 1, so t = 4.
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool RayCapsule(const Capsule& cap, const glm::vec3& o, const glm::vec3& d, float& t, glm::vec3& n) {
    glm::vec3 axis = cap.b - cap.a;
    float len = glm::length(axis);
    const float r = cap.radius;
    // Inside: no hit.
    {
        glm::vec3 ab = axis;
        float len2 = glm::dot(ab, ab);
        float s = len2 > 0.0f ? glm::clamp(glm::dot(o - cap.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        glm::vec3 q = cap.a + ab * s;
        if (glm::dot(o - q, o - q) <= r * r) return false;
    }
    float best = INFINITY;
    glm::vec3 bestN(0.0f);
    if (len > 1e-6f) {
        glm::vec3 u = axis / len;
        glm::vec3 m = o - cap.a;
        // Dropping the parts along the axis leaves a ray against a circle. dp is no longer unit
        // length, so a stays in the quadratic; it nears zero for a ray along the axis, which can
        // then only hit the ends.
        glm::vec3 dp = d - u * glm::dot(d, u);
        glm::vec3 mp = m - u * glm::dot(m, u);
        float a = glm::dot(dp, dp), b = glm::dot(mp, dp), c = glm::dot(mp, mp) - r * r;
        float disc = b * b - a * c;
        if (a > 1e-12f && disc >= 0.0f) {
            float tc = (-b - std::sqrt(disc)) / a;
            float h = glm::dot(m + d * tc, u);
            // Only the stretch between the ends counts as side wall; beyond it the end balls take
            // over.
            if (tc >= 0.0f && h >= 0.0f && h <= len) {
                best = tc;
                glm::vec3 p = o + d * tc;
                bestN = glm::normalize(p - (cap.a + u * h));
            }
        }
    }
    for (const glm::vec3& c : {cap.a, cap.b}) {
        float ts;
        if (RaySphere(c, r, o, d, ts) && ts < best) {
            best = ts;
            bestN = glm::normalize(o + d * ts - c);
        }
    }
    if (!(best < INFINITY)) return false;
    t = best;
    n = bestN;
    return true;
}

bool RayBox(const Box& box, const glm::vec3& o, const glm::vec3& d, float& t, glm::vec3& n) {
    glm::vec3 lo = box.ToLocal(o);
    glm::vec3 ld = glm::transpose(box.axes) * d;
    float tmin = -INFINITY, tmax = INFINITY;
    int axis = -1;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < 1e-12f) {
            // A ray parallel to this pair of faces either misses for good or is never limited by
            // them.
            if (lo[i] < -box.half[i] || lo[i] > box.half[i]) return false;
            continue;
        }
        float inv = 1.0f / ld[i];
        float t1 = (-box.half[i] - lo[i]) * inv, t2 = (box.half[i] - lo[i]) * inv;
        float s = -1.0f;
        // The ray enters by the low face, with a negative normal, unless the swap shows that it
        // comes from the high side. From x = -3 along +x with half 1, the range is 2 to 4 and the
        // normal is -x.
        if (t1 > t2) std::swap(t1, t2), s = 1.0f;
        if (t1 > tmin) tmin = t1, axis = i, sign = s;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0.0f) return false; // parallel everywhere, or starting inside
    t = tmin;
    n = box.axes[axis] * sign;
    return true;
}

} // namespace

bool RayShape(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
              float& distance, glm::vec3& normal) {
    float t = 0.0f;
    glm::vec3 n(0.0f);
    bool hit = false;
    switch (shape.type) {
    case ShapeType::Sphere:
        hit = RaySphere(shape.sphere.center, shape.sphere.radius, origin, dir, t);
        if (hit) n = glm::normalize(origin + dir * t - shape.sphere.center);
        break;
    case ShapeType::Capsule:
        hit = RayCapsule(shape.capsule, origin, dir, t, n);
        break;
    case ShapeType::Box:
        hit = RayBox(shape.box, origin, dir, t, n);
        break;
    case ShapeType::Mesh:
        return shape.mesh && shape.mesh->Raycast(origin, dir, maxDistance, distance, normal);
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

} // namespace Platform::Sim
