#pragma once
#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/mesh/Material.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/mesh/MeshRenderer.h"
#include "scenes/Build.h"

// The points of the rider's rig in the rider's own frame (facing +z, road at y = 0): where
// the seat, the bars, the pedals and the hubs of every vehicle are, so that any vehicle
// carries the rider in the same pose and turns its wheels in the same animation.
namespace Brindo::RiderRig {

inline constexpr float kHubHeight = 0.325f;
inline constexpr glm::vec3 kRearHub{0.0f, kHubHeight, -0.5f};
inline constexpr glm::vec3 kFrontHub{0.0f, kHubHeight, 0.52f};
inline constexpr float kWheelRadius = 0.28f;
inline constexpr glm::vec3 kBottomBracket{0.0f, 0.30f, -0.02f};
inline constexpr glm::vec3 kSeatCluster{0.0f, 0.78f, -0.22f};
inline constexpr glm::vec3 kSeat = kSeatCluster + glm::vec3(0.0f, 0.1f, 0.01f);
inline constexpr glm::vec3 kHeadTop{0.0f, 0.84f, 0.36f};
inline constexpr glm::vec3 kHeadBottom{0.0f, 0.64f, 0.42f};
inline constexpr glm::vec3 kHeadCentre = (kHeadTop + kHeadBottom) * 0.5f;
inline constexpr glm::vec3 kBarCentre{0.0f, 1.02f, 0.30f};
inline constexpr float kBarHalfWidth = 0.31f;
inline constexpr glm::vec3 kTrickPivot{0.0f, 0.8f, 0.0f};
inline constexpr float kPedalReach = 0.15f;  // crank length

// Pitch (degrees about x) that turns +y toward b - a, in the yz plane.
inline float PitchOf(const glm::vec3& a, const glm::vec3& b) { return glm::degrees(std::atan2(b.z - a.z, b.y - a.y)); }

// Places parts by points of the frame of `root`.
class Builder {
public:
    explicit Builder(Platform::Transform* root) : m_root(root) {}

    // A node under `parent` at a point of the root's frame, turned by `localEuler`.
    Platform::Transform* Node(Platform::Transform* parent, const char* name, const glm::vec3& at,
                              const glm::vec3& localEuler = {}) {
        Platform::Transform* t = Build::Child(parent, name);
        t->position(m_root->TransformPoint(at));
        t->localRotation(Platform::Transform::FromEuler(localEuler));
        return t;
    }
    // A node at a point, turned as the root is, whatever its parent's turn.
    Platform::Transform* Level(Platform::Transform* parent, const char* name, const glm::vec3& at) {
        Platform::Transform* t = Node(parent, name, at);
        t->rotation(m_root->rotation());
        return t;
    }
    // A square tube between two points of the root's frame.
    Platform::Transform* Tube(Platform::Transform* parent, const char* name, const glm::vec3& a, const glm::vec3& b,
                              float thickness, const Platform::MaterialPtr& material) {
        return Beam(parent, name, a, b, Platform::MeshGenerators::Box({thickness, thickness, glm::length(b - a)}), material);
    }
    // A round tube between two points.
    Platform::Transform* Rod(Platform::Transform* parent, const char* name, const glm::vec3& a, const glm::vec3& b,
                             float radius, const Platform::MaterialPtr& material) {
        Platform::Transform* t = Beam(parent, name, a, b, Platform::MeshGenerators::Cylinder(radius, glm::length(b - a), 10),
                                      material);
        // The cylinder stands along +y: lay it along the beam's +z.
        t->localRotation(t->localRotation() * Platform::Transform::FromEuler({90.0f, 0.0f, 0.0f}));
        return t;
    }

    Platform::Transform* root() const { return m_root; }

private:
    Platform::Transform* Beam(Platform::Transform* parent, const char* name, const glm::vec3& a, const glm::vec3& b,
                              const Platform::MeshPtr& mesh, const Platform::MaterialPtr& material) {
        const glm::vec3 d = b - a;
        const glm::vec3 up = std::abs(glm::normalize(d).y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        Platform::Transform* t = Build::Part(parent, name, mesh, material)->transform();
        t->position(m_root->TransformPoint((a + b) * 0.5f));
        t->rotation(m_root->rotation() * Platform::Transform::LookRotation(d, up));
        return t;
    }

    Platform::Transform* m_root;
};

} // namespace Brindo::RiderRig
