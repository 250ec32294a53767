/*
 * Answers closest-point queries between points, segments, triangles and boxes, and builds tangent
 * axes for a normal. The functions share no state. Most project onto a line or face and clamp to
 * its limits; the segment and box query searches numerically in the box's own frame, where the box
 * is aligned with the axes.
 */
#include "platform/physics/sim/Geometry.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace Platform::Sim {

// Returns the parameters s and t in 0 to 1 and the points c1 and c2 they give. It solves for s on
// the first segment, derives t from it, and recomputes s if t had to be clamped.
void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                           float& s, float& t, glm::vec3& c1, glm::vec3& c2) {
    const float eps = 1e-12f;
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    // Segments shorter than about 1e-6 are treated as points, which avoids dividing by a length
    // near zero.
    if (a <= eps && e <= eps) {
        s = t = 0.0f;
    } else if (a <= eps) {
        s = 0.0f;
        t = glm::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            t = 0.0f;
            s = glm::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            // Equals a * e times the squared sine of the angle between the segments, so the test
            // below scales with their lengths.
            float denom = a * e - b * b;
            // Parallel segments: take the middle of the overlap, so a capsule lying on another
            // is held at its centre rather than at one end.
            if (denom > eps * a * e) {
                s = glm::clamp((b * f - c * e) / denom, 0.0f, 1.0f);
            } else {
                // These are the ends of the second segment projected onto the first. For x from 0
                // to 4 against 2 to 6 they are 0.5 and 1, so s is 0.75 and both closest points lie
                // at x = 3.
                float lo = glm::clamp(-c / a, 0.0f, 1.0f), hi = glm::clamp((b - c) / a, 0.0f, 1.0f);
                s = 0.5f * (lo + hi);
            }
            t = (b * s + f) / e;
            // Past an end of the second segment, that end becomes the closest point and s is its
            // projection onto the first.
            if (t < 0.0f) {
                t = 0.0f;
                s = glm::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = glm::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float* param) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of no length gives a, with parameter 0.
    float t = len2 > 1e-12f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    if (param) *param = t;
    return a + ab * t;
}

// Finds which region p projects into, corners and edges first, and the face if none of them
// matches. The dot products from the corner tests are reused for the edges.
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const Triangle& tri) {
    const glm::vec3 &a = tri.a, &b = tri.b, &c = tri.c;
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // vc, vb and va are the unscaled barycentric weights of c, b and a. A weight of 0 or less puts
    // p on or beyond the opposite edge.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

glm::vec3 ClosestPointOnBox(const glm::vec3& p, const Box& box) {
    // A point inside the box passes the clamp unchanged and is its own closest point.
    glm::vec3 local = glm::clamp(box.ToLocal(p), -box.half, box.half);
    return box.ToWorld(local);
}

// Returns the squared distance, which is 0 when the segment meets the box.
float ClosestSegmentBox(const glm::vec3& a, const glm::vec3& b, const Box& box, glm::vec3& onSegment,
                        glm::vec3& onBox) {
    // The distance to a convex set is convex along the segment: golden-section search.
    glm::vec3 la = box.ToLocal(a), lb = box.ToLocal(b);
    auto dist2 = [&](float t) {
        glm::vec3 p = la + (lb - la) * t;
        glm::vec3 d = p - glm::clamp(p, -box.half, box.half);
        return glm::dot(d, d);
    };
    float t = Mathf::MinimizeGoldenSection(dist2, 0.0f, 1.0f);
    // The ends are candidates too (the search can't land exactly on them).
    float best = dist2(t);
    if (float f0 = dist2(0.0f); f0 < best) best = f0, t = 0.0f;
    if (float f1e = dist2(1.0f); f1e < best) best = f1e, t = 1.0f;
    glm::vec3 p = la + (lb - la) * t;
    // Distance is 0 all along the part inside, so the search result says nothing about depth
    // there. Nine evenly spaced points are compared with it by their gap to the nearest face: in a
    // box of half size 1, the point (0.5, 0, 0) has depth 0.5.
    if (best <= 0.0f) {
        // Intersecting: take the segment point deepest inside the box along its smallest face gap.
        auto depth = [&](float s) {
            glm::vec3 q = la + (lb - la) * s;
            glm::vec3 gap = box.half - glm::abs(q);
            return glm::min(gap.x, glm::min(gap.y, gap.z));
        };
        float bestDepth = depth(t), bestT = t;
        for (int i = 0; i <= 8; ++i) {
            float s = float(i) / 8.0f;
            if (float d = depth(s); d > bestDepth) bestDepth = d, bestT = s;
        }
        p = la + (lb - la) * bestT;
    }
    onSegment = box.ToWorld(p);
    // For a point inside, the clamp changes nothing and both outputs coincide, so their difference
    // gives no direction.
    onBox = box.ToWorld(glm::clamp(p, -box.half, box.half));
    return best;
}

// Expects n of unit length. Some component is then at least 1/sqrt(3), about 0.57735, so the
// chosen branch never normalizes a vector near zero. For n = (0, 1, 0), t1 is (0, 0, -1) and t2 is
// (-1, 0, 0).
void OrthonormalBasis(const glm::vec3& n, glm::vec3& t1, glm::vec3& t2) {
    if (std::abs(n.x) >= 0.57735f)
        t1 = glm::normalize(glm::vec3(n.y, -n.x, 0.0f));
    else
        t1 = glm::normalize(glm::vec3(0.0f, n.z, -n.y));
    t2 = glm::cross(n, t1);
}

} // namespace Platform::Sim
