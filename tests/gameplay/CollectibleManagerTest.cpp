/*
 * Lays out rows of pickups along a straight 20-unit spline and checks their count, spacing and
 * names, including rows of one and none. LayOut builds a fresh row per call and returns the
 * pickups in child order.
 */
#include <gtest/gtest.h>

#include "gameplay/track/CollectibleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/spline/BezierSpline.h"

using Brindo::CollectibleManager;

namespace {

class CollectibleManagerTest : public ::testing::Test {
protected:
    CollectibleManagerTest() {
        // An empty template is enough, since the tests look at names and positions alone.
        Platform::Templates::Register("TestGem", [](Platform::GameObject&) {});
    }
    // A row along a straight spline of length 20 (+x).
    std::vector<Platform::Transform*> LayOut(float count) {
        auto* go = Platform::GameObject::Create("Row");
        auto* spline = Platform::GameObject::Create("Spline", go->transform())->AddComponent<Platform::BezierSpline>();
        spline->SetPoints({Platform::BezierPoint::Smooth({0, 1, 0}, {5, 0, 0}), Platform::BezierPoint::Smooth({20, 1, 0}, {5, 0, 0})});
        auto* manager = go->AddComponent<CollectibleManager>();
        manager->spline(spline);
        manager->numberOfCollectible(count);
        manager->collectiblePrefab("TestGem");
        // The pickups are read after this step, so spline, count and prefab are set before it.
        app.Step(1);
        std::vector<Platform::Transform*> pickups;
        // Child 0 is the spline's own object, created first; the pickups follow it.
        for (int i = 1; i < go->transform()->childCount(); ++i) pickups.push_back(go->transform()->GetChild(i));
        return pickups;
    }

    Platform::HeadlessApp app;
};

TEST_F(CollectibleManagerTest, FivePickupsEveryFiveUnitsNamedAfterTheFirst) {
    const auto pickups = LayOut(5);
    ASSERT_EQ(pickups.size(), 5u);
    EXPECT_EQ(pickups[0]->gameObject()->name(), "TestGem");
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The first pickup keeps the template's name and numbering starts at the second, so index
        // 4 is "Gem 3".
        if (i > 0) {
            EXPECT_EQ(pickups[i]->gameObject()->name(), "Gem " + std::to_string(i - 1));
        }
        // Five pickups leave four gaps, 20 / 4 = 5, which puts the last one at the spline's end.
        EXPECT_NEAR(pickups[i]->position().x, 5.0f * float(i), 1e-3f);
        EXPECT_NEAR(pickups[i]->position().y, 1.0f, 1e-4f);
    }
}

TEST_F(CollectibleManagerTest, ARowOfOneIsASinglePickupAtTheStart) {
    const auto pickups = LayOut(1);
    ASSERT_EQ(pickups.size(), 1u);
    // A single pickup has no gap to divide the length by; it must land on the start.
    EXPECT_NEAR(pickups[0]->position().x, 0.0f, 1e-4f);
    EXPECT_TRUE(LayOut(0).empty());
}

} // namespace
