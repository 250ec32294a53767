#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

// Signed distances (negative inside) of 2D shapes, in pixels, for drawing sprites.
namespace Platform::Sdf {

using glm::vec2;

inline float Circle(vec2 p, vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// Axis-aligned box from its corners, with rounded corners of `radius`.
inline float Box(vec2 p, vec2 min, vec2 max, float radius = 0) {
    const vec2 centre = (min + max) * 0.5f;
    const vec2 half = (max - min) * 0.5f;
    radius = std::min({radius, half.x, half.y});
    const vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A stroke of half-thickness `radius` from a to b, with round caps.
inline float Segment(vec2 p, vec2 a, vec2 b, float radius) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Any simple polygon (either winding).
template <class Points>
float Polygon(vec2 p, const Points& points) {
    const auto n = std::size(points);
    const vec2* v = std::data(points);
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Circular arc of `radius` centred on `direction` (radians, 0 = +x, y down), spanning
// `halfAngle` each side, stroked with half-thickness `width`.
inline float Arc(vec2 p, vec2 centre, float radius, float direction, float halfAngle, float width) {
    const vec2 d = p - centre;
    const float c = std::cos(direction), s = std::sin(direction);
    vec2 q(d.x * c + d.y * s, -d.x * s + d.y * c);  // arc now centred on +x
    q.y = std::abs(q.y);
    const vec2 end(std::cos(halfAngle), std::sin(halfAngle));
    const float dist = (q.y * end.x > q.x * end.y) ? glm::length(q - end * radius) : std::abs(glm::length(q) - radius);
    return dist - width;
}

// Rotates p by `angle` radians about `centre` (to draw a shape turned by -angle).
inline vec2 Rotate(vec2 p, vec2 centre, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const vec2 d = p - centre;
    return centre + vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Union(std::initializer_list<float> all) { return std::min(all); }
inline float Subtract(float a, float cut) { return std::max(a, -cut); }
inline float Intersect(float a, float b) { return std::max(a, b); }
// The band of half-thickness `half` around a shape's edge.
inline float Stroke(float d, float half) { return std::abs(d) - half; }

}  // namespace Platform::Sdf
