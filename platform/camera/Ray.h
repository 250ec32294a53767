#pragma once
#include <glm/glm.hpp>

namespace Platform {

// A half-line from an origin along a unit direction.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // `dir` is normalized (a zero direction stays +z).
    Ray(const glm::vec3& from, const glm::vec3& dir) : origin(from) {
        const float length = glm::length(dir);
        if (length > 0.0f) direction = dir / length;
    }
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Platform
