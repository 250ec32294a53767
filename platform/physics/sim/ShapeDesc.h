#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/sim/Shapes.h"

namespace Platform::Sim {

struct Material {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
};

// A collider's geometry in its object's frame, as the components describe it.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, end to end
    int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const MeshData> mesh;
    bool trigger = false;
    int layer = 0;
    Material material;
    void* user = nullptr;
};

} // namespace Platform::Sim
