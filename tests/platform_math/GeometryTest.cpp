/*
 * Exercises the small value helpers for rectangles, layer masks, scalar maths and angles, mostly
 * at their borders: touching edges, negative sizes, layer numbers outside 0..31, angle wrap-around
 * and empty ranges. Rect and Mathf are tested as plain calculations, while layer names live in
 * state shared by the whole process, so that test resets them before and after.
 */
#include <gtest/gtest.h>

#include "platform/math/LayerMask.h"
#include "platform/math/Layers.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rect.h"

using namespace Platform;

TEST(Rect, EdgesContainmentAndOverlap) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.center(), glm::vec2(25, 40));
    EXPECT_EQ(r.max(), glm::vec2(40, 60));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));  // max edge exclusive
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // touching only
    // A negative size runs back from the given corner: 40 - 30 = 10 and 60 - 40 = 20, the same
    // area as r. min, max and Contains have to order the edges first.
    const Rect flipped(40, 60, -30, -40);
    EXPECT_EQ(flipped.min(), r.min());
    EXPECT_EQ(flipped.max(), r.max());
    EXPECT_TRUE(flipped.Contains({25, 40}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
}

TEST(Layers, NamesAndMasks) {
    Layers::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_TRUE(Layers::Register(15, "Road"));
    EXPECT_TRUE(Layers::Register(31, "Shop"));
    EXPECT_FALSE(Layers::Register(32, "Nope"));
    EXPECT_FALSE(Layers::Register(-1, "Nope"));
    EXPECT_EQ(LayerMask::NameToLayer("Road"), 15);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(31), "Shop");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unregistered name adds no bit, so the mask holds just layers 15 and 31. The expected
    // value shifts 1u because bit 31 doesn't fit a signed int.
    const LayerMask mask = LayerMask::GetMask({"Road", "Shop", "Unknown"});
    EXPECT_EQ(mask.value, (1u << 15) | (1u << 31));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_EQ(mask.Without(31).With(0).value, (1u << 15) | 1u);
    Layers::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Road"), -1);
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    // Differences wrap into the range above -180 up to and including 180: 630 - 360 = 270, and 270
    // - 360 = -90.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540 + 90), -90);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
    // The value runs up to 3 and back down, so 4 lies one past the turn: 3 - 1 = 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1, 3), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
    // An empty range has no width to divide by; the answer is 0, not NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInt(2.6f), 3);
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
    float value = 0, velocity = 0;
    float highest = 0;
    // 200 frames of 1/60 s are about 3.3 s, some eleven smoothing times, enough to settle. The
    // velocity is passed by reference and must survive from call to call, or each frame would
    // start from rest.
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10, 1e-3f);
    EXPECT_LE(highest, 10.0f);
    // The speed limit holds.
    value = 0;
    velocity = 0;
    // At 5 units a second for 0.1 s the value may move at most 0.5, however far away the target
    // is.
    value = Mathf::SmoothDamp(value, 1000, velocity, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(value, 5.0f * 0.1f + 1e-4f);
}

TEST(Mathf, SignedAngleIsLeftHandedAboutUp) {
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    EXPECT_NEAR(Mathf::SignedAngle(z, x, y), 90.0f, 1e-4f);  // +z toward +x is a positive turn about +y
    EXPECT_NEAR(Mathf::SignedAngle(x, z, y), -90.0f, 1e-4f);
    EXPECT_NEAR(Mathf::SignedAngle(z, glm::vec3(-1, 0, 1), y), -45.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Angle(z, -z), 180.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::Angle(glm::vec3(0), z), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), glm::vec3(0, 0, 4));
}
