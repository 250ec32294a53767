#pragma once
#include <glm/glm.hpp>

namespace Platform::Sim {

// A point on the surface of shape A, the normal from A toward B and the gap between the
// surfaces along it (negative when they overlap). B's surface point is pointA + normal * separation.
struct ContactPoint {
    glm::vec3 pointA{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float separation = 0.0f;
};

struct Manifold {
    static constexpr int kCapacity = 32;
    ContactPoint points[kCapacity];
    int count = 0;

    void Add(const glm::vec3& pointA, const glm::vec3& normal, float separation);
    void Clear() { count = 0; }
    // Keeps at most `keep` points: the deepest, then each time the one farthest from those kept.
    void Reduce(int keep);
    float MinSeparation() const;
};

} // namespace Platform::Sim
