// Ids of destroyed bodies, shapes and joints never reach the things that reuse their slots.
#include <gtest/gtest.h>

#include "platform/physics/sim/World.h"

using namespace Platform::Sim;

namespace {
// The user pointer serves as a tag: two balls are otherwise identical, so it tells which
// description a slot holds.
ShapeDesc Ball(void* user) {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = 0.5f;
    d.user = user;
    return d;
}
} // namespace

TEST(SimIds, AStaleBodyIdLeavesTheSlotsNextBodyAlone) {
    World world;
    const BodyId old = world.CreateBody({glm::vec3(0.0f)});
    world.DestroyBody(old);
    const BodyId fresh = world.CreateBody({glm::vec3(5.0f, 0.0f, 0.0f)});
    // Has to stop the test on failure: in a different slot the old id could not reach the new
    // body, and the checks below would pass without proving anything.
    ASSERT_EQ(fresh.index, old.index) << "the slot is reused";
    EXPECT_FALSE(world.IsBody(old));
    EXPECT_EQ(world.body(old), nullptr);

    // Each stale call carries a value the new body does not have, such as mass 50 against 1, so a
    // write that got through would show below.
    world.SetBodyPose(old, {glm::vec3(-9.0f)});
    world.SetMass(old, 50.0f);
    world.SetKinematic(old, true);
    world.AddImpulse(old, glm::vec3(0.0f, 100.0f, 0.0f), glm::vec3(0.0f));
    world.Sleep(old);
    world.DestroyBody(old);
    ASSERT_TRUE(world.IsBody(fresh));
    const Body& b = *world.body(fresh);
    EXPECT_EQ(b.origin().position, glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.mass, 1.0f);
    EXPECT_FALSE(b.kinematic);
    EXPECT_EQ(b.velocity, glm::vec3(0.0f));
    EXPECT_TRUE(b.awake);
}

TEST(SimIds, AStaleShapeOrJointIdLeavesTheSlotsNextOneAlone) {
    World world;
    int first = 1, second = 2;
    const ShapeId oldShape = world.CreateShape(Ball(&first), {}, {glm::vec3(0.0f)}, glm::vec3(1.0f));
    world.DestroyShape(oldShape, nullptr);
    const ShapeId shape = world.CreateShape(Ball(&second), {}, {glm::vec3(3.0f)}, glm::vec3(1.0f));
    ASSERT_EQ(shape.index, oldShape.index);
    // The stale calls would leave the tag &first and a centre at -3, or no shape at all; the
    // checks expect &second, 3 and a count of one.
    world.SetShapeDesc(oldShape, Ball(&first));
    world.SetShapePlacement(oldShape, {}, {glm::vec3(-3.0f)}, glm::vec3(1.0f));
    world.DestroyShape(oldShape, nullptr);
    EXPECT_EQ(world.shapeDesc(oldShape), nullptr);
    EXPECT_EQ(world.shapeCount(), 1u);
    ASSERT_NE(world.shapeDesc(shape), nullptr);
    EXPECT_EQ(world.shapeDesc(shape)->user, &second);
    EXPECT_EQ(world.shapeBounds(shape).center(), glm::vec3(3.0f));

    const BodyId body = world.CreateBody({glm::vec3(0.0f)});
    JointDef def;
    def.a = body;
    const JointId oldJoint = world.CreateJoint(def);
    world.DestroyJoint(oldJoint);
    const JointId joint = world.CreateJoint(def);
    ASSERT_EQ(joint.index, oldJoint.index);
    EXPECT_EQ(world.joint(oldJoint), nullptr);
    // Destroying through the old id a second time must not free the joint now in that slot.
    world.DestroyJoint(oldJoint);
    EXPECT_NE(world.joint(joint), nullptr);
}

TEST(SimIds, AJointOfADestroyedBodyDoesNotHoldTheBodyThatTakesItsSlot) {
    World world;
    const BodyId held = world.CreateBody({glm::vec3(0.0f)});
    JointDef pin; // to the world, at the body's origin
    pin.a = held;
    world.CreateJoint(pin);
    world.DestroyBody(held); // the joint stays behind, its body gone

    const BodyId falling = world.CreateBody({glm::vec3(0.0f)});
    ASSERT_EQ(falling.index, held.index);
    world.CreateShape(Ball(nullptr), falling, {}, glm::vec3(1.0f));
    // Fifty steps of 0.02 make the second. A body still pinned would stay near y = 0, far outside
    // the 0.3 allowed around -4.905, which leaves room for stepping error.
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    // One second of free fall: about half of g.
    EXPECT_NEAR(world.body(falling)->position.y, -0.5f * 9.81f, 0.3f);
}
