// The broad phase finds exactly the overlapping pairs a test of every pair finds (two fixed
// boxes never pair), and the boxes overlapping a query box that a test of every box finds, through the changes a level goes through: boxes along a road, a road as
// long as the level, moving boxes, fixed boxes that move, turn moving or go, and the sweep's
// axis turning when the boxes spread another way.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/sim/BroadPhase.h"

using namespace Platform::Sim;

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

struct Box {
    Aabb box;
    bool fixed;
    int proxy = -1;
    bool alive = true;
};

class BroadPhaseTest : public ::testing::Test {
protected:
    BroadPhase broad;
    std::vector<Box> boxes; // user value = index
    std::mt19937 random{7};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    Aabb Around(const glm::vec3& at, float size) { return {at - glm::vec3(size), at + glm::vec3(size)}; }
    // A box somewhere along a road 400 long.
    Aabb OnTheRoad(float size = 0.5f) { return Around({Uniform(-2.0f, 2.0f), Uniform(0.0f, 2.0f), Uniform(0.0f, 400.0f)}, size); }

    void Add(const Aabb& box, bool fixed) {
        boxes.push_back({box, fixed});
        boxes.back().proxy = broad.Add(box, uint32_t(boxes.size() - 1), fixed);
    }
    Pairs Found() {
        Pairs out;
        broad.FindPairs(out);
        std::sort(out.begin(), out.end());
        return out;
    }
    Pairs Expected() const {
        Pairs out;
        for (uint32_t a = 0; a < boxes.size(); ++a)
            for (uint32_t b = a + 1; b < boxes.size(); ++b) {
                const Box &p = boxes[a], &q = boxes[b];
                if (p.alive && q.alive && !(p.fixed && q.fixed) && p.box.Overlaps(q.box)) out.emplace_back(a, b);
            }
        return out;
    }
    std::vector<uint32_t> Queried(const Aabb& box) {
        std::vector<uint32_t> out;
        broad.Query(box, [&](uint32_t user) { out.push_back(user); });
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<uint32_t> Overlapping(const Aabb& box) const {
        std::vector<uint32_t> out;
        for (uint32_t a = 0; a < boxes.size(); ++a)
            if (boxes[a].alive && boxes[a].box.Overlaps(box)) out.push_back(a);
        return out;
    }
    // Query boxes as rays sweep them: short drops onto the road, a look along it, a point.
    void ExpectQueriesFindEveryBox() {
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 at{Uniform(-3.0f, 3.0f), Uniform(-0.5f, 3.0f), Uniform(-10.0f, 430.0f)};
            const Aabb drop{at - glm::vec3(0.0f, 4.0f, 0.0f), at};
            const Aabb along{at, at + glm::vec3(0.0f, 0.0f, Uniform(0.0f, 60.0f))};
            for (const Aabb& q : {drop, along, Aabb{at, at}}) ASSERT_EQ(Queried(q), Overlapping(q));
        }
    }
};

TEST_F(BroadPhaseTest, FindsWhatATestOfEveryPairOrBoxFindsThroughARide) {
    for (int i = 0; i < 300; ++i) Add(OnTheRoad(Uniform(0.3f, 3.0f)), true);
    Add({{-2.5f, -0.1f, -5.0f}, {2.5f, 0.0f, 405.0f}}, true); // the road's surface
    Add({{-2.5f, -0.1f, 405.0f}, {2.5f, 0.0f, 420.0f}}, true); // a run-out past it
    for (int i = 0; i < 6; ++i) Add(Around({0.0f, 1.0f, 10.0f * float(i)}, 0.8f), false); // a rider and limbs
    ASSERT_EQ(Found(), Expected());

    for (int step = 0; step < 200; ++step) {
        // The moving boxes ride on, bunched, and cross each other.
        for (Box& b : boxes)
            if (b.alive && !b.fixed) {
                b.box = Around(b.box.center() + glm::vec3(Uniform(-0.5f, 0.5f), 0.0f, Uniform(0.5f, 3.0f)), Uniform(0.5f, 1.2f));
                broad.Update(b.proxy, b.box);
            }
        // Now and then a fixed box moves, grows past the long ones' length, turns moving,
        // goes (a pickup collected) or comes (something new on the road).
        const int event = step % 10;
        Box& some = boxes[size_t(std::uniform_int_distribution<int>(0, 299)(random))];
        if (some.alive && some.fixed) {
            if (event == 1) some.box = OnTheRoad(), broad.Update(some.proxy, some.box);
            if (event == 3) some.box.max.z += BroadPhase::kLongBox + 1.0f, broad.Update(some.proxy, some.box);
            if (event == 5) some.fixed = false, broad.SetFixed(some.proxy, false);
            if (event == 7) some.alive = false, broad.Remove(some.proxy);
        }
        if (event == 9) Add(OnTheRoad(), true);
        // Queries between the changes and the pairs: the fixed boxes sorted again first.
        ExpectQueriesFindEveryBox();
        ASSERT_EQ(Found(), Expected()) << "step " << step;
    }
    // Moving boxes come to rest and turn fixed: they no longer pair with each other.
    for (Box& b : boxes)
        if (b.alive && !b.fixed) b.fixed = true, broad.SetFixed(b.proxy, true);
    EXPECT_EQ(Found(), Expected());
    EXPECT_TRUE(Expected().empty());
}

// Boxes spread across x, not along the road: the sweep turns to that axis and still finds
// every pair.
TEST_F(BroadPhaseTest, FindsEveryPairWhenTheBoxesSpreadAnotherWay) {
    for (int i = 0; i < 100; ++i) Add(Around({Uniform(0.0f, 200.0f), 0.0f, Uniform(0.0f, 3.0f)}, Uniform(0.3f, 2.0f)), true);
    for (int i = 0; i < 10; ++i) Add(Around({Uniform(0.0f, 200.0f), 0.0f, 1.0f}, 1.0f), false);
    EXPECT_EQ(Found(), Expected());
    for (float x = 0.0f; x < 200.0f; x += 7.0f) {
        const Aabb q{{x, -1.0f, 0.0f}, {x + 3.0f, 1.0f, 3.0f}};
        EXPECT_EQ(Queried(q), Overlapping(q));
    }
    EXPECT_FALSE(Expected().empty());
}

} // namespace
