#pragma once
#include <glm/glm.hpp>

namespace Platform {

// An axis-aligned box, by centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& centre, const glm::vec3& size) : center(centre), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return Bounds((min + max) * 0.5f, max - min); }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    // Grows the box to hold the point.
    void Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }
    bool Contains(const glm::vec3& point) const {
        const glm::vec3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The box that holds this one once carried through an affine matrix.
    Bounds Transformed(const glm::mat4& matrix) const {
        const glm::vec3 c(matrix * glm::vec4(center, 1.0f));
        const glm::mat3 m(matrix);
        const glm::vec3 e = glm::abs(m[0]) * extents.x + glm::abs(m[1]) * extents.y + glm::abs(m[2]) * extents.z;
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace Platform
