#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"

using namespace Platform;

namespace {

struct WalkerTest : ::testing::Test {
    HeadlessApp app{1.0 / 50.0};
    GameObject* road = GameObject::Create("Road");
    BezierSpline* spline = road->AddComponent<BezierSpline>();
    GameObject* rider = GameObject::Create("Rider");
    BezierWalker* walker = rider->AddComponent<BezierWalker>();
    int completions = 0;
    Subscription onEnd = walker->onPathCompleted.Subscribe([this] { ++completions; });

    void SetUp() override {
        // A bend of about 26 units; the road object sits away from the origin.
        road->transform()->position({10, 0, 5});
        spline->SetPoints({{{0, 0, 0}, {}, {0, 0, 6}}, {{10, 0, 15}, {-6, 0, 0}, {6, 0, 0}}, {{20, 0, 20}, {}, {}}});
        walker->spline(spline);
        app.Step(); // the first frame has no duration
    }
    // World distance from the start to where the walker's normalized position is.
    float Travelled() const { return walker->normalizedT() * spline->length(); }
};

} // namespace

TEST(BezierSpline, QueriesAnswerInWorldSpaceUnderItsTransform) {
    HeadlessApp app;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->localScale(glm::vec3(2.0f));
    parent->transform()->position({0, 0, 100});
    GameObject* go = GameObject::Create("Road", parent->transform());
    auto* spline = go->AddComponent<BezierSpline>();
    spline->SetPoints({{{0, 0, 0}, {}, {0, 0, 1}}, {{0, 0, 10}, {0, 0, -1}, {}}});
    EXPECT_NEAR(spline->length(), 20.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(spline->GetPoint(0.25f), glm::vec3(0, 0, 100)), 5.0f, 1e-3f);
    float t = 0;
    spline->FindNearestPointTo({3, 0, 110}, t);
    EXPECT_NEAR(t, 0.5f, 1e-4f);

    // Moving the object moves the curve; editing the points changes it too.
    parent->transform()->position({0, 0, 0});
    EXPECT_NEAR(spline->GetPoint(0.0f).z, 0.0f, 1e-4f);
    spline->localCurve().SetPoint(1, {{0, 0, 20}, {0, 0, -1}, {}});
    EXPECT_NEAR(spline->length(), 40.0f, 1e-3f);
}

TEST_F(WalkerTest, CoversSpeedTimesTimeAlongTheCurveAndFacesAlongIt) {
    walker->speed(4.0f);
    app.Step(100); // two seconds
    EXPECT_NEAR(Travelled(), 8.0f, 1e-3f);
    const glm::vec3 expected = spline->GetPoint(walker->normalizedT());
    EXPECT_NEAR(glm::distance(rider->transform()->position(), expected), 0.0f, 1e-4f);
    const glm::vec3 tangent = spline->GetTangent(walker->normalizedT());
    EXPECT_NEAR(glm::dot(rider->transform()->forward(), tangent), 1.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
}

TEST_F(WalkerTest, StopModeNotifiesTheEndOnceAndStaysThere) {
    walker->travelMode(TravelMode::Stop);
    walker->speed(spline->length()); // one second to the end
    app.Step(48);
    EXPECT_EQ(completions, 0);
    app.Step(3);
    EXPECT_EQ(completions, 1);
    app.Step(100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(walker->normalizedT(), 1.0f);
    EXPECT_NEAR(glm::distance(rider->transform()->position(), spline->GetPoint(1.0f)), 0.0f, 1e-4f);

    // A new position (a new road) can end again.
    walker->normalizedT(0.5f);
    app.Step(30);
    EXPECT_EQ(completions, 2);
}

TEST_F(WalkerTest, LoopModeStartsAgainAndNotifiesEachLap) {
    walker->travelMode(TravelMode::Loop);
    walker->speed(spline->length() / 2.0f); // two seconds a lap
    app.Step(250);                          // two and a half laps
    EXPECT_EQ(completions, 2);
    EXPECT_NEAR(walker->normalizedT(), 0.5f, 1e-3f);
}

TEST_F(WalkerTest, PingPongTurnsBackAtEachEnd) {
    walker->travelMode(TravelMode::PingPong);
    walker->speed(spline->length()); // one second end to end
    app.Step(75);                    // to the end and halfway back
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(walker->movingForward());
    EXPECT_NEAR(walker->normalizedT(), 0.5f, 1e-3f);
    // Facing the way back.
    EXPECT_NEAR(glm::dot(rider->transform()->forward(), spline->GetTangent(0.5f)), -1.0f, 1e-4f);
    app.Step(50); // back at the start and halfway out again
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(walker->movingForward());
    EXPECT_NEAR(walker->normalizedT(), 0.5f, 1e-3f);
}

TEST_F(WalkerTest, DisabledWalkerStandsStill) {
    walker->speed(5.0f);
    app.Step(10);
    const float t = walker->normalizedT();
    const glm::vec3 at = rider->transform()->position();
    walker->enabled(false);
    app.Step(50);
    EXPECT_EQ(walker->normalizedT(), t);
    EXPECT_EQ(rider->transform()->position(), at);
}

TEST_F(WalkerTest, LosingItsSplineStopsTheWalkerSafely) {
    walker->speed(5.0f);
    app.Step(5);
    Object::Destroy(road);
    app.Step(5);
    EXPECT_EQ(walker->spline(), nullptr);
}
