#pragma once
#include <glm/glm.hpp>

#include "platform/physics/sim/Shapes.h"

namespace Platform::Sim {

// Closest points between segments p1-q1 and p2-q2: c1 = p1 + s (q1 - p1), c2 = p2 + t (q2 - p2).
void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                           float& s, float& t, glm::vec3& c1, glm::vec3& c2);

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float* param = nullptr);

glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const Triangle& t);

// Clamped into the box.
glm::vec3 ClosestPointOnBox(const glm::vec3& p, const Box& box);

// Closest points between a segment and a box, when they don't intersect; with the segment's
// point inside the box otherwise. Returns the squared distance.
float ClosestSegmentBox(const glm::vec3& a, const glm::vec3& b, const Box& box, glm::vec3& onSegment,
                        glm::vec3& onBox);

// Unit vectors t1, t2 with n, t1, t2 orthonormal.
void OrthonormalBasis(const glm::vec3& n, glm::vec3& t1, glm::vec3& t2);

} // namespace Platform::Sim
