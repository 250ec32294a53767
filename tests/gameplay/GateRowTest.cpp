/*
 * Checks that two gates standing side by side count as one choice, both for the live rider and for
 * the level checker. The same small level text feeds both paths: RideThrough builds it and drives
 * a rider held in one lane, while LevelChecker works from the text. Both start at speed 15, so the
 * left gate gives 25 and the right gate 10, and taking both would show as 20.
 */
#include <string>

#include "GameplayFixture.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/LevelChecker.h"
#include "gameplay/track/LevelLoader.h"
#include "gameplay/track/LevelRoutes.h"
#include "platform/core/Transform.h"
#include "scenes/LevelBuilder.h"
#include "scenes/RiderTemplate.h"
#include "scenes/TrackTemplates.h"

using namespace Brindo;

namespace {

// A straight road with a row of two gates at 10: "+10" on the left, "-5" on the right.
const char* kPair = R"({
  "firstRoad": "road",
  "roads": [{"name": "road", "terminus": true, "width": 2.5, "points": [[0, 0, 0], [0, 0, 30], [0, 0, 60]]}],
  "gates": [{"road": "road", "at": 10, "side": "left", "type": "Addition", "gain": 10},
            {"road": "road", "at": 10, "side": "right", "type": "Substraction", "gain": 5}],
  "cameras": {"start": {"follow": "rider"}, "ride": {"follow": "rider"}, "finisher": {"follow": "rider"},
              "won": {"follow": "rider"}, "failed": {"follow": "rider"}, "closeUp": {"follow": "rider"},
              "captures": [{"follow": "rider"}, {"follow": "rider"}]}
})";

class GateRowTest : public GameplayFixture {
protected:
    void SetUp() override {
        BootApp();
        RiderTemplate::Register();
        TrackTemplates::Register();
    }

    // The speed after the row, for a rider held at `lane`.
    float RideThrough(float lane) {
        const LevelLoader::Result file = LevelLoader::LoadText("pair.json", kPair, 15.0f);
        EXPECT_TRUE(file.level) << file.error;
        Platform::GameObject* root = Platform::GameObject::Create("pair");
        LevelBuilder::Build(*root, file.level);
        app->Step(2);
        PlayerController* rider = root->GetComponent<Level>()->player.get();
        // The lane is set before Activate, so the rider is already in place when it starts to move
        // towards the row.
        rider->movingWidth()->localPosition({lane, 0.0f, 0.0f});
        rider->Activate();
        app->StepSeconds(6.0); // 10 units at 2.25 units a second, and past
        const float speed = rider->speed();
        // The extra step lets the destruction finish, so the rider and gates of one lane are gone
        // before the next lane is built.
        Platform::Object::Destroy(root);
        app->Step(1);
        return speed;
    }
};

TEST_F(GateRowTest, ARiderTakesOnlyTheGateOnItsSide) {
    struct Case {
        float lane;
        float speed;
    };
    // In the very middle it touches both: the first of the row wins.
    for (const Case c : {Case{-2.0f, 25.0f}, Case{-0.1f, 25.0f}, Case{0.0f, 25.0f}, Case{0.1f, 10.0f}, Case{2.0f, 10.0f}}) {
        SCOPED_TRACE(c.lane);
        EXPECT_FLOAT_EQ(RideThrough(c.lane), c.speed);
    }
}

TEST_F(GateRowTest, TheCheckerAndItsBotsMakeTheSameSingleChoice) {
    const LevelChecker::Report report = LevelChecker::CheckText("pair.json", kPair, 15.0f);
    ASSERT_EQ(report.routes.error, "");
    EXPECT_FLOAT_EQ(report.routes.maxSpeed, 25.0f);
    EXPECT_FLOAT_EQ(report.routes.minSpeed, 10.0f);
    // One gate for the best run and one for the worst: even the slowest way has to go through one
    // side of the row.
    EXPECT_EQ(report.best.gates, 1);
    EXPECT_FLOAT_EQ(report.best.topSpeed, 25.0f);
    EXPECT_EQ(report.worst.gates, 1);
    EXPECT_FLOAT_EQ(report.worst.endSpeed, 10.0f);
}

} // namespace
