/*
 * Collects the contact points of a shape pair in a fixed array, favouring deep ones, so nothing is
 * allocated. Add merges near duplicates and Reduce then thins the set while keeping it spread out.
 */
#include "platform/physics/sim/Contact.h"

#include <limits>

namespace Platform::Sim {

void Manifold::Add(const glm::vec3& pointA, const glm::vec3& normal, float separation) {
    // Neighbouring triangles report the same point on their shared edge: keep the deeper one.
    for (int i = 0; i < count; ++i) {
        glm::vec3 d = points[i].pointA - pointA;
        // The distance is squared, so points within 0.001 merge, but only if their normals are
        // within about 8 degrees. Contacts at one spot facing different ways stay separate.
        if (glm::dot(d, d) < 1e-6f && glm::dot(points[i].normal, normal) > 0.99f) {
            if (separation < points[i].separation) points[i] = {pointA, normal, separation};
            return;
        }
    }
    if (count < kCapacity) {
        points[count++] = {pointA, normal, separation};
        return;
    }
    // When full, the new point replaces the one with the largest separation, or is dropped if it
    // is no deeper.
    int shallowest = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].separation > points[shallowest].separation) shallowest = i;
    if (separation < points[shallowest].separation) points[shallowest] = {pointA, normal, separation};
}

void Manifold::Reduce(int keep) {
    if (count <= keep) return;
    ContactPoint kept[kCapacity];
    bool used[kCapacity] = {};
    int deepest = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].separation < points[deepest].separation) deepest = i;
    kept[0] = points[deepest];
    used[deepest] = true;
    // Squared distance from each point to its closest kept point. With the deepest at x = 0 and
    // others at 1, 4 and 9, the next picks are 9 and then 4, whose 16 beats the 1 of x = 1.
    float nearest[kCapacity];
    for (int i = 0; i < count; ++i) {
        glm::vec3 d = points[i].pointA - kept[0].pointA;
        nearest[i] = glm::dot(d, d);
    }
    int n = 1;
    while (n < keep) {
        int best = -1;
        for (int i = 0; i < count; ++i)
            if (!used[i] && (best < 0 || nearest[i] > nearest[best])) best = i;
        if (best < 0) break;
        used[best] = true;
        kept[n++] = points[best];
        for (int i = 0; i < count; ++i) {
            glm::vec3 d = points[i].pointA - points[best].pointA;
            nearest[i] = glm::min(nearest[i], glm::dot(d, d));
        }
    }
    // Copied back only now, as the selection still reads points.
    for (int i = 0; i < n; ++i) points[i] = kept[i];
    count = n;
}

float Manifold::MinSeparation() const {
    // An empty manifold returns the largest float, which reads as far apart.
    float m = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) m = glm::min(m, points[i].separation);
    return m;
}

} // namespace Platform::Sim
