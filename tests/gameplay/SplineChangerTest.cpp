/*
 * Checks how a switch turns a speed into an outcome, seen in the tag of its crash point, the
 * colour of its label and whether its panel is shown. The fixture builds a small object tree under
 * a headless app and wires the changer by hand. The tests then drive it with CheckSpeed, read back
 * from the tag, and ShowSpeed, read back from the colour.
 */
#include <gtest/gtest.h>

#include "gameplay/Tags.h"
#include "gameplay/track/LevelRules.h"
#include "gameplay/track/SplineChanger.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Transform.h"
#include "platform/text/TextLabel3D.h"

using Brindo::SplineChanger;

namespace {

class SplineChangerTest : public ::testing::Test {
protected:
    // A switch with its point, its crash point and its label two levels below its panel.
    SplineChanger* MakeSwitch(float required) {
        auto* root = Platform::GameObject::Create("Switch");
        panel = Platform::GameObject::Create("Panel", root->transform());
        auto* sign = Platform::GameObject::Create("Sign", panel->transform());
        auto* label = Platform::GameObject::Create("Label", sign->transform())->AddComponent<Platform::TextLabel3D>();
        auto* point = Platform::GameObject::Create("Point", root->transform());
        point->transform()->position({1, 2, 3});
        crash = Platform::GameObject::Create("CrashPoint");
        auto* changer = root->AddComponent<SplineChanger>();
        changer->requiredSpeed(required);
        changer->text(label);
        changer->pointTransform(point->transform());
        changer->crashPoint(crash);
        changer->bonusColor(Platform::Color::green);
        changer->malusColor(Platform::Color::red);
        // The tests read the label text and the panel's state right after this call, so it comes
        // once the requirement and the label are both set.
        changer->Refresh();
        return changer;
    }

    Platform::HeadlessApp app;
    Platform::GameObject* panel = nullptr;
    Platform::GameObject* crash = nullptr;
};

TEST_F(SplineChangerTest, TheRequiredSpeedDecidesBetweenJumpAndCrash) {
    SplineChanger* changer = MakeSwitch(40);
    EXPECT_EQ(changer->text()->text(), "40 mph");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(changer->point(), glm::vec3(1, 2, 3));

    // The requirement is inclusive: exactly 40 passes and 39.9 fails. Passing comes first, so the
    // second half also shows the tag and the colour being changed back.
    changer->CheckSpeed(40);
    EXPECT_EQ(crash->tag(), Brindo::Tags::kAerialTrigger);
    changer->ShowSpeed(40);
    EXPECT_EQ(changer->text()->color(), Platform::Color::green);

    changer->CheckSpeed(39.9f);
    EXPECT_EQ(crash->tag(), Brindo::Tags::kCrasher);
    changer->ShowSpeed(39.9f);
    EXPECT_EQ(changer->text()->color(), Platform::Color::red);
}

TEST_F(SplineChangerTest, NoRequirementNeverCrashesAndHidesThePanel) {
    SplineChanger* changer = MakeSwitch(Brindo::LevelRules::kNoRequiredSpeed);
    EXPECT_FALSE(panel->activeSelf());
    // Zero and negative speeds count as fast enough too when nothing is required.
    for (float speed : {0.0f, 5.0f, -3.0f}) {
        changer->CheckSpeed(speed);
        EXPECT_EQ(crash->tag(), Brindo::Tags::kAerialTrigger);
    }
    // Without a crash point a switch is a plain change of road.
    changer->crashPoint(nullptr);
    // The point of this call is that it returns with a null crash point; the tag read next is the
    // one the loop left.
    changer->CheckSpeed(1);
    EXPECT_EQ(crash->tag(), Brindo::Tags::kAerialTrigger);
}

} // namespace
