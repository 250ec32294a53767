/*
 * Pins down the transform conventions: Euler angles in degrees, world poses built up through
 * parents, lookup by path, and change notices to a listener. Expected vectors are worked out by
 * hand and mostly compared with a small tolerance, since the rotations go through floating-point
 * quaternions. Tests that create objects declare a HeadlessApp first, so the app outlasts their
 * use of the raw pointers.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"

using namespace Platform;

namespace {
void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

// Pitch is applied before yaw. For {30, 90, 0}, the pitch takes +z to (0, -0.5, 0.866) and the yaw
// then swings that to (0.866, -0.5, 0).
TEST(Transform, EulerConvention) {
    struct Case {
        glm::vec3 euler, forward, up;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   // a positive turn about y takes +z toward +x
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // roll
        {{30, 90, 0}, {0.866025f, -0.5f, 0}, {0.5f, 0.866025f, 0}},
    };
    for (const auto& c : cases) {
        const glm::quat q = Transform::FromEuler(c.euler);
        ExpectVec(q * glm::vec3(0, 0, 1), c.forward);
        ExpectVec(q * glm::vec3(0, 1, 0), c.up);
        // The round trip compares directions, not angles, because at a pitch of 90 several angle
        // triples describe the same rotation.
        ExpectVec(Transform::FromEuler(Transform::ToEuler(q)) * glm::vec3(0, 0, 1), c.forward);
    }
    ExpectVec(Transform::ToEuler(Transform::FromEuler({10, 20, 30})), {10, 20, 30});
    // Angles come back in the range from 0 up to 360, so -10 reads as 350.
    ExpectVec(Transform::ToEuler(Transform::FromEuler({-10, 0, 0})), {350, 0, 0});
}

TEST(Transform, WorldPoseThroughParentsAndReparenting) {
    HeadlessApp app;
    GameObject* parent = GameObject::Create("P");
    parent->transform()->position({10, 0, 0});
    parent->transform()->eulerAngles({0, 90, 0});
    parent->transform()->localScale({2, 2, 2});
    GameObject* child = GameObject::Create("C", parent->transform());
    child->transform()->localPosition({0, 0, 1});
    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
    ExpectVec(child->transform()->position(), {12, 0, 0});
    ExpectVec(child->transform()->forward(), {1, 0, 0});
    ExpectVec(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // With true the world pose is kept, so the child's local scale takes over the parent's 2.
    child->transform()->SetParent(nullptr, true);
    ExpectVec(child->transform()->position(), {12, 0, 0});
    ExpectVec(child->transform()->localScale(), {2, 2, 2});
    // With false the local values are kept and the world pose changes instead.
    child->transform()->SetParent(parent->transform(), false);
    ExpectVec(child->transform()->localPosition(), {12, 0, 0});
    parent->transform()->position({0, 0, 0});
    // Local (12, 0, 0) is doubled to 24, and the quarter turn about y takes +x to -z.
    ExpectVec(child->transform()->position(), {0, 0, -24});
}

TEST(Transform, LookAtAndFind) {
    HeadlessApp app;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject::Create("C", b->transform());
    EXPECT_EQ(a->transform()->Find("B/C")->gameObject()->name(), "C");
    // A path with a missing last part gives null, not the deepest match.
    EXPECT_EQ(a->transform()->Find("B/X"), nullptr);
    a->transform()->LookAt({-5, 0, 0});
    ExpectVec(a->transform()->forward(), {-1, 0, 0});
    ExpectVec(a->transform()->up(), {0, 1, 0});
}

// A listener hears of a change once until it says it has heard, of a move made through a
// parent too, and of the transform going.
TEST(Transform, AListenerIsToldOnceAChangeUntilHeardAndWhenTheTransformGoes) {
    // Declared before the app, so it is still alive when the app and its objects are destroyed.
    struct Listener : TransformListener {
        std::vector<Transform*> moved, gone;
        void TransformMoved(Transform& t) override { moved.push_back(&t); }
        void TransformGone(Transform& t) override { gone.push_back(&t); }
    } listener;
    HeadlessApp app;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    Transform* t = child->transform();
    t->listener(&listener);

    t->localPosition({1, 0, 0});
    // Heard has not been called since the first change, so this second one adds no notice.
    t->localRotation(Transform::FromEuler({0, 30, 0}));
    EXPECT_EQ(listener.moved, std::vector<Transform*>{t});
    t->Heard();
    (void)t->position(); // read, so the parent's next move reaches it
    parent->transform()->position({0, 0, 5});
    EXPECT_EQ(listener.moved, (std::vector<Transform*>{t, t}));
    t->Heard();
    EXPECT_EQ(t->position(), glm::vec3(1, 0, 5));

    // Heard was called just before, so a move notice sent during destruction would show up as a
    // third entry in moved.
    Object::Destroy(child);
    app.Step(); // gone at the end of the frame
    EXPECT_EQ(listener.gone, std::vector<Transform*>{t});
    EXPECT_EQ(listener.moved.size(), 2u);
}
