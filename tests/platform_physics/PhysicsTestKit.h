/*
 * Supplies what the physics tests share: a behaviour that turns notifications into lines of text,
 * a flat road mesh, a jointed ragdoll and a measure of how low a set of bodies reaches. The tests
 * make their app first, then call the builders, which create objects in the running scene and
 * return pointers to them. The ragdoll's list of bodies can go straight to LowestPoint.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace PhysicsTestKit {
using namespace Platform;

// Writes "<object> enter|exit|hit <other collider>" for every notification it gets.
class EventLog : public Behaviour {
public:
    // Keeps a reference, so the vector must outlive this component, including notifications sent
    // while the app shuts down.
    explicit EventLog(std::vector<std::string>& lines) : m_lines(lines) {}
    void OnTriggerEnter(Collider& other) override { Add("enter", other.name()); }
    void OnTriggerExit(Collider& other) override { Add("exit", other.name()); }
    void OnCollisionEnter(Collision& c) override {
        Add("hit", c.collider()->name());
        // Only the first hit's normal is kept; later bounces raise the count but leave it alone.
        if (hits++ == 0) firstNormal = c.GetContact(0).normal;
    }
    int hits = 0;
    glm::vec3 firstNormal{0.0f};
    // Stays true once set, so one check at the end covers every notification of the run.
    bool outsideFixedStep = false;

private:
    // All three notifications pass through here, so each has its timing checked. A rider entering
    // a crate's trigger gives "rider enter crate".
    void Add(const char* what, const std::string& other) {
        if (!Time::inFixedTimeStep()) outsideFixedStep = true;
        m_lines.push_back(gameObject()->name() + " " + what + " " + other);
    }
    std::vector<std::string>& m_lines;
};

// A flat road strip along +z at y = 0, laid out as the game lays out its road surfaces:
// vertex pairs across the road, two triangles per step.
inline GameObject* MakeRoad(float halfWidth = 3.0f, float length = 60.0f, int samples = 40) {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i < samples; ++i) {
        float z = length * float(i) / float(samples - 1);
        vertices.push_back({-halfWidth, 0.0f, z});
        vertices.push_back({halfWidth, 0.0f, z});
        // The last pair has no next pair to join to.
        if (i < samples - 1) {
            uint32_t a = uint32_t(2 * i);
            // Both triangles are wound so that their normals point up (+y). For the first step
            // they are 0, 2, 1 and 1, 2, 3, sharing the edge from 1 to 2.
            indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    GameObject* road = GameObject::Create("road");
    road->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
    return road;
}

// Bodies are listed in the order they are made, pelvis first. Joints have an order of their own
// and are one fewer, as the pelvis has none, so an index into one list doesn't fit the other.
struct Ragdoll {
    GameObject* root = nullptr;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
};

// Pelvis, chest, head, upper and lower arms and legs: 11 bodies in a bone hierarchy, each
// joined to its parent's body, as a rider's skeleton would be. The pelvis is at `at` under
// `parent` (the scene's root when nullptr).
inline Ragdoll MakeRagdoll(const glm::vec3& at, GameObject* parent = nullptr) {
    Ragdoll r;
    // Makes one body with its origin at the joint to its parent and its collider shifted along the
    // limb: a lower arm starts 0.3 out from the upper arm's origin, with its capsule centred 0.15
    // further on. A height of 0 picks a sphere and leaves the direction unused, as for the head.
    auto limb = [&](const char* name, GameObject* parent, glm::vec3 local, float mass, float radius, float height,
                    int direction, glm::vec3 center) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->transform()->localPosition(local);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass(mass);
        if (height > 0.0f) {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius(radius);
            c->height(height);
            c->direction(direction);
            c->center(center);
        } else {
            auto* c = go->AddComponent<SphereCollider>();
            c->radius(radius);
            c->center(center);
        }
        r.bodies.push_back(rb);
        return go;
    };
    // Gives both swings the same limit and leaves the twist at its defaults. Both objects need
    // their Rigidbody by now, so the joints come after all the limbs.
    auto character = [&](GameObject* go, GameObject* parent, glm::vec3 axis, float swing) {
        auto* j = go->AddComponent<CharacterJoint>();
        j->axis(axis);
        j->swing1Limit(swing);
        j->swing2Limit(swing);
        j->connectedBody(parent->GetComponent<Rigidbody>());
        r.joints.push_back(j);
    };
    // Bends up to 120 degrees one way and only 5 the other, so the sign of the axis decides which
    // way an elbow or knee folds.
    auto hinge = [&](GameObject* go, GameObject* parent, glm::vec3 axis) {
        auto* j = go->AddComponent<HingeJoint>();
        j->axis(axis);
        j->useLimits(true);
        j->limits({-5.0f, 120.0f});
        j->connectedBody(parent->GetComponent<Rigidbody>());
        r.joints.push_back(j);
    };
    GameObject* pelvis = limb("pelvis", parent, at, 10.0f, 0.15f, 0.45f, CapsuleCollider::X, {0, 0, 0});
    r.root = pelvis;
    GameObject* chest = limb("chest", pelvis, {0, 0.15f, 0}, 10.0f, 0.15f, 0.5f, CapsuleCollider::Y, {0, 0.25f, 0});
    GameObject* head = limb("head", chest, {0, 0.5f, 0}, 4.0f, 0.12f, 0.0f, 0, {0, 0.1f, 0});
    GameObject* lua = limb("upperArm.L", chest, {-0.2f, 0.4f, 0}, 2.0f, 0.06f, 0.32f, CapsuleCollider::X, {-0.15f, 0, 0});
    GameObject* lla = limb("lowerArm.L", lua, {-0.3f, 0, 0}, 1.5f, 0.05f, 0.32f, CapsuleCollider::X, {-0.15f, 0, 0});
    GameObject* rua = limb("upperArm.R", chest, {0.2f, 0.4f, 0}, 2.0f, 0.06f, 0.32f, CapsuleCollider::X, {0.15f, 0, 0});
    GameObject* rla = limb("lowerArm.R", rua, {0.3f, 0, 0}, 1.5f, 0.05f, 0.32f, CapsuleCollider::X, {0.15f, 0, 0});
    GameObject* lul = limb("upperLeg.L", pelvis, {-0.12f, -0.05f, 0}, 5.0f, 0.08f, 0.45f, CapsuleCollider::Y, {0, -0.22f, 0});
    GameObject* lll = limb("lowerLeg.L", lul, {0, -0.45f, 0}, 3.0f, 0.07f, 0.45f, CapsuleCollider::Y, {0, -0.22f, 0});
    GameObject* rul = limb("upperLeg.R", pelvis, {0.12f, -0.05f, 0}, 5.0f, 0.08f, 0.45f, CapsuleCollider::Y, {0, -0.22f, 0});
    GameObject* rll = limb("lowerLeg.R", rul, {0, -0.45f, 0}, 3.0f, 0.07f, 0.45f, CapsuleCollider::Y, {0, -0.22f, 0});
    character(chest, pelvis, {0, 1, 0}, 30.0f);
    character(head, chest, {0, 1, 0}, 40.0f);
    character(lua, chest, {-1, 0, 0}, 70.0f);
    character(rua, chest, {1, 0, 0}, 70.0f);
    // The arms point opposite ways along x, so their axes have opposite signs; with the same
    // limits both forearms then fold toward +z.
    hinge(lla, lua, {0, 1, 0});
    hinge(rla, rua, {0, -1, 0});
    character(lul, pelvis, {0, -1, 0}, 50.0f);
    character(rul, pelvis, {0, -1, 0}, 50.0f);
    // About +x a leg hanging down folds toward -z, so both knees bend backward with the same axis.
    hinge(lll, lul, {1, 0, 0});
    hinge(rll, rul, {1, 0, 0});
    return r;
}

// Lowest point of every collider on these bodies.
inline float LowestPoint(const std::vector<Rigidbody*>& bodies) {
    // Returned unchanged when the bodies have no colliders. Only colliders on a body's own object
    // are looked at, not those on its children.
    float low = 1e30f;
    for (Rigidbody* rb : bodies)
        for (Collider* c : rb->gameObject()->GetComponents<Collider>()) low = std::min(low, c->bounds().min().y);
    return low;
}

} // namespace PhysicsTestKit
