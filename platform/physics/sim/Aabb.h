#pragma once
#include <utility>

#include <glm/glm.hpp>

namespace Platform::Sim {

// Axis-aligned bounding box in world space.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Aabb Around(const glm::vec3& p, float r) { return {p - glm::vec3(r), p + glm::vec3(r)}; }

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Aabb& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    void Expand(float by) {
        min -= glm::vec3(by);
        max += glm::vec3(by);
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }

    // Entry distance of a ray (inverse direction given) within [0, maxDistance], or a negative value.
    float RayEntry(const glm::vec3& origin, const glm::vec3& invDir, float maxDistance) const {
        float tmin = 0.0f, tmax = maxDistance;
        for (int i = 0; i < 3; ++i) {
            float t1 = (min[i] - origin[i]) * invDir[i];
            float t2 = (max[i] - origin[i]) * invDir[i];
            if (t1 > t2) std::swap(t1, t2);
            // NaN from 0 * inf (ray in the slab's plane) keeps the current bounds.
            if (t1 > tmin) tmin = t1;
            if (t2 < tmax) tmax = t2;
            if (tmin > tmax) return -1.0f;
        }
        return tmin;
    }
};

} // namespace Platform::Sim
