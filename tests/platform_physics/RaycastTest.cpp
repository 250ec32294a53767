// Raycasts look only at the shapes near the ray: they must find what a look at every shape
// finds. A ray without an end looks at every shape, so each ray is checked against the same
// ray made endless: its nearest hit, when within the first one's length, is the first one's.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform_physics/PhysicsTestKit.h"

using namespace Platform;

namespace {

constexpr float kRoadLength = 200.0f;

// A level's worth of shapes along a road: fixed ones of every kind on three layers, triggers,
// a rack of fixed shapes that its parent carries about, kinematic bodies moved through their
// transforms, and dynamic ones dropped onto the road (one of two shapes, one below the body).
struct Field {
    HeadlessApp app{0.02};
    std::mt19937 random{11};
    GameObject* rack = nullptr;
    std::vector<GameObject*> kinematic;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

    Collider* AddShape(GameObject* go) {
        switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0: {
            auto* b = go->AddComponent<BoxCollider>();
            b->size({Uniform(0.2f, 3.0f), Uniform(0.2f, 2.0f), Uniform(0.2f, 3.0f)});
            return b;
        }
        case 1: {
            auto* s = go->AddComponent<SphereCollider>();
            s->radius(Uniform(0.2f, 1.5f));
            return s;
        }
        default: {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius(Uniform(0.1f, 0.6f));
            c->height(Uniform(0.5f, 3.0f));
            c->direction(std::uniform_int_distribution<int>(0, 2)(random));
            return c;
        }
        }
    }
    GameObject* Place(const char* name, Transform* parent, const glm::vec3& at) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->localPosition(at);
        go->transform()->localEulerAngles({Uniform(0.0f, 90.0f), Uniform(0.0f, 360.0f), 0.0f});
        go->layer(std::uniform_int_distribution<int>(0, 2)(random));
        return go;
    }
    glm::vec3 OnTheRoad(float lowest, float highest) {
        return {Uniform(-3.5f, 3.5f), Uniform(lowest, highest), Uniform(-5.0f, kRoadLength + 5.0f)};
    }

    Field() {
        PhysicsTestKit::MakeRoad(3.0f, kRoadLength, 100);
        for (int i = 0; i < 150; ++i) {
            GameObject* go = Place("fixed", nullptr, OnTheRoad(0.0f, 3.0f));
            Collider* c = AddShape(go);
            if (i % 4 == 0) {
                c->isTrigger(true);
                if (i % 8 == 0) go->layer(3);
            }
        }
        rack = GameObject::Create("rack");
        rack->transform()->position({0.0f, 0.0f, 40.0f});
        for (int i = 0; i < 10; ++i)
            AddShape(Place("racked", rack->transform(), {Uniform(-2.0f, 2.0f), Uniform(0.5f, 2.0f), Uniform(-5.0f, 5.0f)}));
        for (int i = 0; i < 4; ++i) {
            GameObject* go = Place("kinematic", nullptr, OnTheRoad(0.5f, 2.0f));
            go->AddComponent<Rigidbody>()->isKinematic(true);
            AddShape(go);
            kinematic.push_back(go);
        }
        for (int i = 0; i < 6; ++i) {
            GameObject* go = Place("dropped", nullptr, OnTheRoad(2.0f, 6.0f));
            go->AddComponent<Rigidbody>();
            AddShape(go);
            if (i % 2 == 0) AddShape(Place("part", go->transform(), {0.0f, -0.5f, 0.3f}));
        }
    }

    // One frame: the kinematic bodies and the rack move on, and physics steps.
    void Frame() {
        for (GameObject* go : kinematic)
            go->transform()->position(go->transform()->position() + glm::vec3(0.0f, 0.0f, 0.4f));
        rack->transform()->Rotate({0.0f, 7.0f, 0.0f});
        app.Step();
    }
};

struct Ray {
    std::string kind;
    glm::vec3 origin, direction;
    float length;
};

// Rays of every kind a game casts, somewhere along the road.
std::vector<Ray> SomeRays(Field& f) {
    std::vector<Ray> rays;
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 above = f.OnTheRoad(0.0f, 6.0f);
        rays.push_back({"down onto the road", above, {0.0f, -1.0f, 0.0f}, above.y + 1.0f});
        rays.push_back({"a short drop", above, {0.0f, -2.0f, 0.0f}, f.Uniform(0.1f, 1.0f)});
        rays.push_back({"along the road", above, {f.Uniform(-0.1f, 0.1f), 0.0f, 1.0f}, f.Uniform(5.0f, 80.0f)});
        rays.push_back({"back across", above, {f.Uniform(-1.0f, 1.0f), f.Uniform(-0.5f, 0.5f), -1.0f}, 30.0f});
        rays.push_back({"slanted, unnormalised", above, {f.Uniform(-3.0f, 3.0f), -4.0f, f.Uniform(-3.0f, 3.0f)}, 12.0f});
        rays.push_back({"no length", above, {0.0f, -1.0f, 0.0f}, 0.0f});
    }
    return rays;
}

// Every ray on every mask, with triggers and without: the same hit as the endless ray's within
// its length. Returns how many hit, so a field that's missed everywhere can't pass.
int ExpectTheHitsOfEveryShape(Field& f, const char* when) {
    const uint32_t masks[] = {Physics::AllLayers, 1u << 0, (1u << 1) | (1u << 2), 1u << 3, 0u};
    int hits = 0;
    for (const Ray& ray : SomeRays(f))
        for (uint32_t mask : masks)
            for (bool triggers : {false, true}) {
                RaycastHit hit, every;
                const bool found = Physics::Raycast(ray.origin, ray.direction, hit, ray.length, mask, triggers);
                const bool near = Physics::Raycast(ray.origin, ray.direction, every, Physics::Infinity, mask, triggers) &&
                                  every.distance <= ray.length;
                SCOPED_TRACE(std::string(when) + ", " + ray.kind + ", mask " + std::to_string(mask) +
                             (triggers ? ", triggers" : ""));
                EXPECT_EQ(found, near);
                if (!found || !near) continue;
                ++hits;
                EXPECT_EQ(hit.collider, every.collider);
                EXPECT_EQ(hit.distance, every.distance);
                EXPECT_EQ(hit.point, every.point);
                EXPECT_EQ(hit.normal, every.normal);
            }
    return hits;
}

TEST(Raycast, FindsWhatALookAtEveryShapeFindsAsTheFieldMoves) {
    Field f;
    EXPECT_GT(ExpectTheHitsOfEveryShape(f, "before any step"), 300);
    for (int frame = 0; frame < 30; ++frame) f.Frame();
    EXPECT_GT(ExpectTheHitsOfEveryShape(f, "bodies falling"), 300);
    // Moved since the last step: kinematic bodies, the rack, a fixed shape put elsewhere,
    // another gone and one new.
    for (GameObject* go : f.kinematic) go->transform()->position(f.OnTheRoad(0.5f, 2.0f));
    f.rack->transform()->position({1.0f, 0.5f, 120.0f});
    GameObject* moved = f.Place("moved", nullptr, f.OnTheRoad(0.0f, 3.0f));
    f.AddShape(moved);
    f.app.Step();
    moved->transform()->position(f.OnTheRoad(0.0f, 3.0f));
    f.AddShape(f.Place("new", nullptr, f.OnTheRoad(0.0f, 3.0f)));
    for (Collider* c : f.rack->GetComponentsInChildren<Collider>()) {
        c->enabled(false);
        break;
    }
    EXPECT_GT(ExpectTheHitsOfEveryShape(f, "moved since the step"), 300);
    for (int frame = 0; frame < 120; ++frame) f.Frame();
    EXPECT_GT(ExpectTheHitsOfEveryShape(f, "bodies at rest"), 300);
}

// A collider is looked at again only when its own transform says it moved: one carried by
// an ancestor, moved once or again before anything looked, turned on another layer or put
// under another parent, is where it now is for the next ray and the next step.
TEST(Raycast, AColliderMovedThroughItsParentsIsSeenByTheNextRayAndStep) {
    std::vector<std::string> log; // outlives the app: shutting down ends open pairs
    HeadlessApp app(0.02);
    GameObject* cart = GameObject::Create("cart");
    GameObject* frame = GameObject::Create("frame", cart->transform());
    GameObject* crate = GameObject::Create("crate", frame->transform());
    crate->transform()->localPosition({0.0f, 1.0f, 0.0f});
    crate->AddComponent<BoxCollider>()->name("crate");
    auto hitsCrateAt = [&](float z, uint32_t mask = Physics::AllLayers) {
        RaycastHit hit;
        return Physics::Raycast({0.0f, 5.0f, z}, {0.0f, -1.0f, 0.0f}, hit, 10.0f, mask) &&
               hit.collider == crate->GetComponent<BoxCollider>();
    };
    ASSERT_TRUE(hitsCrateAt(0.0f));

    cart->transform()->position({0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(hitsCrateAt(10.0f));
    EXPECT_FALSE(hitsCrateAt(0.0f));

    // Twice before a look: the second move finds the crate still out of date.
    cart->transform()->position({0.0f, 0.0f, 20.0f});
    frame->transform()->localPosition({0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(hitsCrateAt(25.0f));
    app.Step();
    cart->transform()->position({0.0f, 0.0f, 30.0f});
    cart->transform()->position({0.0f, 0.0f, 40.0f});
    EXPECT_TRUE(hitsCrateAt(45.0f));
    EXPECT_FALSE(hitsCrateAt(35.0f));

    crate->layer(4);
    EXPECT_FALSE(hitsCrateAt(45.0f, 1u << 0));
    EXPECT_TRUE(hitsCrateAt(45.0f, 1u << 4));

    GameObject* other = GameObject::Create("other");
    other->transform()->position({0.0f, 0.0f, 80.0f});
    crate->transform()->SetParent(other->transform(), false);
    EXPECT_TRUE(hitsCrateAt(80.0f));
    EXPECT_FALSE(hitsCrateAt(45.0f));

    // A trigger carried onto a resting kinematic rider enters it at the next step.
    GameObject* rider = GameObject::Create("rider");
    rider->transform()->position({0.0f, 1.0f, 100.0f});
    rider->AddComponent<Rigidbody>()->isKinematic(true);
    rider->AddComponent<SphereCollider>()->name("rider");
    rider->AddComponent<PhysicsTestKit::EventLog>(log);
    crate->GetComponent<BoxCollider>()->isTrigger(true);
    app.Step(3);
    EXPECT_TRUE(log.empty());
    other->transform()->position({0.0f, 0.0f, 100.0f});
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"rider enter crate"}));
}

} // namespace
