#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/sim/Aabb.h"

namespace Platform::Sim {

class TriangleMesh;

enum class ShapeType : uint8_t { Sphere, Capsule, Box, Mesh };

// World-space geometry, ready for the collision tests.
struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

// The points within `radius` of the segment a-b.
struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;
};

// An oriented box: `axes` holds the unit local axes as columns.
struct Box {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 half{0.5f};

    glm::vec3 ToLocal(const glm::vec3& p) const { return glm::transpose(axes) * (p - center); }
    glm::vec3 ToWorld(const glm::vec3& p) const { return center + axes * p; }
};

struct Triangle {
    glm::vec3 a, b, c;
};

struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    Sphere sphere;
    Capsule capsule;
    Box box;
    const TriangleMesh* mesh = nullptr; // world-space triangles

    Aabb Bounds() const;
};

} // namespace Platform::Sim
