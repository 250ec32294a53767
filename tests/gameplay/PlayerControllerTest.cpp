/*
 * Rides a real rider along test roads and checks speed, steering, tricks, crashes, gates, road
 * switches and the end of the ride. The RiderFixture base supplies the level, the roads and the
 * trigger volumes, and the tests set a speed, place volumes ahead and step the app until the rider
 * meets them. The walker moves the root along the road at 0.15 times the shown speed, while a
 * child transform carries the sideways steering. Delays are checked by stopping just before and
 * just after them. Some tests start a new ride for each of their cases, and road settings must be
 * in place before that call.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RiderFixture.h"
#include "app/AnimationHandler.h"
#include "gameplay/Tags.h"
#include "gameplay/rider/RiderAnimator.h"
#include "gameplay/rider/RiderRules.h"
#include "gameplay/track/Portal.h"
#include "gameplay/track/SplineChanger.h"
#include "platform/core/Random.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/tween/Tweens.h"

using namespace Brindo;
using Platform::Transform;

namespace {

// Brings an angle into the range -180 to 180, so a lean stored as 345 degrees reads as -15.
// Without this, the sign could not tell left from right.
float Signed(float degrees) { return std::remainder(degrees, 360.0f); }
float LeanOf(const Transform* t) { return Signed(t->localEulerAngles().z); }

class PlayerControllerTest : public RiderFixture {
protected:
    // The shown text's changes over the next `seconds`, as (seconds since now, value).
    std::vector<std::pair<double, int>> WatchText(double seconds) {
        // The text is read once per frame, so several counts within one frame appear as a single
        // change. The first entry is the value shown at the time of the call, and std::stoi stops
        // at the space, so "15 mph" gives 15.
        std::vector<std::pair<double, int>> seen;
        const double start = Platform::Time::frameTime();
        std::string last = rider->shownSpeedText();
        seen.emplace_back(0.0, std::stoi(last));
        const int frames = int(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            app->Step(1);
            if (rider->shownSpeedText() != last) {
                last = rider->shownSpeedText();
                seen.emplace_back(Platform::Time::frameTime() - start, std::stoi(last));
            }
        }
        return seen;
    }

    Platform::Animator* animator() const { return rider->animator(); }
    // Looks at layer 0 only. Callers pass the state's name with its layer, as in "Base.Ride".
    bool InState(std::string_view name) const {
        return animator()->GetCurrentAnimatorStateInfo(0).IsName(name);
    }
};

TEST_F(PlayerControllerTest, ActivationShowsTheStartSpeedAtOnceAndRidesAtAPaceOfSpeedTimesPointFifteen) {
    // Loading alone leaves the rider at rest with its speed display off; StartGame turns on both
    // at once.
    LoadLevel();
    EXPECT_FALSE(rider->canvas()->activeSelf());
    EXPECT_EQ(rider->walker()->spline(), road);
    EXPECT_EQ(rider->speed(), 0.0f);

    manager->StartGame();
    EXPECT_TRUE(rider->canvas()->activeSelf());
    EXPECT_EQ(rider->shownSpeedText(), "15 mph");
    EXPECT_FLOAT_EQ(rider->speed(), 15.0f);
    // 15 * 0.15 = 2.25 units a second, so the two seconds measured below cover 4.5 units.
    EXPECT_FLOAT_EQ(rider->walker()->speed(), 2.25f);
    EXPECT_FLOAT_EQ(animator()->GetFloat(RiderAnimator::kRideSpeed), 2.0f);

    // One frame passes before the first position is taken, so that the measurement begins with the
    // ride already under way.
    app->Step(1);
    const float z0 = rider->transform()->position().z;
    app->StepSeconds(2.0);
    EXPECT_NEAR(rider->transform()->position().z - z0, 4.5f, 0.01f);
    EXPECT_TRUE(InState("Base.Ride"));
}

TEST_F(PlayerControllerTest, SpeedTextCountsOneUnitPerStepOverOneSecond) {
    struct Case {
        // Speeds are fractions while the text drops the part after the point: 15.7 shows as 15 and
        // 31.4 as 31.
        float from, to;
        int shownFrom, shownTo;
    };
    // An addition gate of 10 at 15; a multiplication gate of 2 at 15.7 (speed 31.4, text 31).
    for (const Case c : {Case{15.0f, 25.0f, 15, 25}, Case{15.7f, 31.4f, 15, 31}}) {
        SCOPED_TRACE(c.to);
        if (!rider) StartRide();
        // The flag true shows the speed at once, and false makes the text count towards it.
        rider->SetSpeed(c.from, true);
        app->Step(1);
        rider->SetSpeed(c.to, false);
        EXPECT_FLOAT_EQ(rider->speed(), c.to);
        const auto seen = WatchText(1.5);
        const int steps = c.shownTo - c.shownFrom;
        // The starting value is an entry too, hence steps + 1. The second case has 16 counts in 60
        // frames, nearly four frames each, so no two can fall into the same frame.
        ASSERT_EQ(int(seen.size()), steps + 1);
        for (int i = 0; i <= steps; ++i) {
            EXPECT_EQ(seen[size_t(i)].second, c.shownFrom + i);
            // Counts are spread evenly over the second. With 10 of them, number 3 is due at 0.3 s
            // and must appear on the first frame from then on.
            const double due = double(i) / steps;
            EXPECT_GE(seen[size_t(i)].first, due - 1e-6);
            EXPECT_LT(seen[size_t(i)].first, due + 1.0 / 60.0 + 1e-6);
        }
        EXPECT_EQ(rider->shownSpeedText(), std::to_string(c.shownTo) + " mph");
    }
}

TEST_F(PlayerControllerTest, ANewCountTakesOverSoTheTextEndsOnTheLatestSpeed) {
    StartRide();
    rider->SetSpeed(150.0f, false); // a long count up
    app->StepSeconds(0.5);
    // Halfway through, the text is near 82 on its way from 15 to 150. The new count has to begin
    // at the previous speed, 150, and fall to 140. Counting up from 82, or letting the older count
    // go on, would break the check that the values never rise.
    rider->SetSpeed(140.0f, false); // and soon after a short one down
    const auto seen = WatchText(2.0);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i].second, seen[i - 1].second) << i;
    EXPECT_EQ(rider->shownSpeedText(), "140 mph");
    // A count far bigger than the frame rate still ends after one second.
    rider->SetSpeed(5000.0f, false);
    // From 140 to 5000 is 4860 counts, which at 60 frames a second means 81 for each frame. The
    // text must advance by many at a time to be done within the second.
    app->StepSeconds(1.02);
    EXPECT_EQ(rider->shownSpeedText(), "5000 mph");
    // A speed beyond what the text can count (a division by 0) is shown at the limit.
    rider->SetSpeed(std::numeric_limits<float>::infinity(), false);
    // Infinity has no int value, so the shown number stops at 2000000000, which still fits in a
    // 32-bit int.
    app->StepSeconds(1.02);
    EXPECT_EQ(rider->shownSpeedText(), "2000000000 mph");
}

TEST_F(PlayerControllerTest, DragsSteerWithinTheRoadAndLeanOnlyWhenStrong) {
    StartRide();
    Transform* moving = rider->movingWidth();
    Transform* lean = rider->manualLeanTransform();
    // A small drag moves the rider by the drag times the sensitivity. A huge one starting at 1.9
    // stops at 2, the edge of the road, instead of going on.
    struct Case {
        float startX, drag, expectedX;
        int lean; // -1 left (+z), 0 none, 1 right
    };
    const float k = PlayerController::gameConfig().sensivity;
    for (const Case c : {Case{0.0f, 0.05f, 0.05f * k, 0}, Case{0.0f, -0.2f, -0.2f * k, -1},
                         Case{1.9f, 10.0f, 2.0f, 1}, Case{-1.9f, -10.0f, -2.0f, -1}}) {
        SCOPED_TRACE(c.drag);
        // A lean still running from the case before would disturb this one, so it is stopped and
        // the rotation is set back to none.
        Platform::Tweens::Kill(lean);
        lean->localRotation(glm::quat(1, 0, 0, 0));
        moving->localPosition({c.startX, 0.0f, 0.0f});
        // The vertical part, 0.7, must have no effect, so y and z are expected to stay exactly 0.
        InputControllers::SlideArea::onDragAction.Raise({c.drag, 0.7f});
        EXPECT_FLOAT_EQ(moving->localPosition().x, c.expectedX);
        EXPECT_EQ(moving->localPosition().y, 0.0f);
        EXPECT_EQ(moving->localPosition().z, 0.0f);
        // After 0.2 s the tilt is under way and its direction can be read. A lean to the right
        // turns about z by a negative angle.
        app->StepSeconds(0.2);
        if (c.lean == 0) { EXPECT_NEAR(LeanOf(lean), 0.0f, 1e-3f); }
        if (c.lean < 0) { EXPECT_GT(LeanOf(lean), 5.0f); }
        if (c.lean > 0) { EXPECT_LT(LeanOf(lean), -5.0f); }
        app->StepSeconds(1.0); // tilted to 15 degrees and back
        EXPECT_NEAR(LeanOf(lean), 0.0f, 0.01f);
    }
}

TEST_F(PlayerControllerTest, AirTriggersPlayARandomTrickIgnoreDragsAndLand) {
    StartRide();
    // At 40 the rider covers 40 * 0.15 = 6 units a second. The 8 units between the two volumes
    // take about 1.3 s, longer than the one second after which the trick counts as finished.
    rider->SetSpeed(40.0f, true);
    Volume(Tags::kAerialTrigger, 6.0f);
    Volume(Tags::kLandingTrigger, 14.0f);
    ASSERT_TRUE(app->StepUntil([&] { return rider->inAir(); }, 600));
    EXPECT_FALSE(rider->canvas()->activeSelf());
    // The close-up is selected by hand so that the later return to the ride camera can be noticed.
    manager->SetCurrentVirtualCamera(closeUpCamera);

    const auto& anim = rider->currentAnim();
    ASSERT_TRUE(anim);
    EXPECT_TRUE(rider->inAnim());
    const auto& names = PlayerController::m_anims;
    EXPECT_NE(std::find(names.begin(), names.end(), anim->trigger()), names.end());
    EXPECT_EQ(anim->animation(), std::string(Platform::AnimatorController::kBaseLayer) + "." + anim->trigger());

    // Steering is ignored in the air, so the sideways position must be exactly the same after the
    // drag.
    const float x = rider->movingWidth()->localPosition().x;
    InputControllers::SlideArea::onDragAction.Raise({1.0f, 0.0f});
    EXPECT_EQ(rider->movingWidth()->localPosition().x, x);

    ASSERT_TRUE(app->StepUntil([&] { return InState(anim->animation()); }, 30));
    // The waits add up to 1.05 s from the moment the trick's state is first seen, with one look at
    // 0.8 s and one just past the full second.
    app->StepSeconds(0.8);
    EXPECT_EQ(manager->currentVirtualCamera(), closeUpCamera);
    app->StepSeconds(0.25); // one second after the trick began: back to the ride camera
    EXPECT_EQ(manager->currentVirtualCamera(), rideCamera);
    EXPECT_TRUE(anim->finished);

    ASSERT_TRUE(app->StepUntil([&] { return !rider->inAir(); }, 600));
    EXPECT_TRUE(rider->canvas()->activeSelf());
    app->StepSeconds(0.3);
    EXPECT_TRUE(InState("Base.Ride"));
}

TEST_F(PlayerControllerTest, EveryTrickIsDrawnAndEachIsARealAnimation) {
    LoadLevel();
    std::set<std::string> drawn;
    // A fixed seed makes the 60 draws the same on every run, so the number of different tricks
    // found does not vary.
    Platform::Random::InitState(7);
    for (int i = 0; i < 60; ++i) {
        rider->StartAnim();
        drawn.insert(rider->currentAnim()->trigger());
    }
    EXPECT_EQ(drawn.size(), 6u);
    // The draws above set triggers that may still be waiting in the animator. Left in place, they
    // could start a trick as soon as the rider is in the air.
    for (std::string_view name : PlayerController::m_anims) animator()->ResetTrigger(name);

    manager->StartGame();
    app->StepSeconds(0.5);
    Transform* trick = ModelPart(RiderTemplate::kTrick);
    Transform* whip = ModelPart(RiderTemplate::kWhip);
    Transform* fork = ModelPart(RiderTemplate::kFork);
    for (std::string_view name : PlayerController::m_anims) {
        SCOPED_TRACE(name);
        animator()->SetTrigger(RiderAnimator::kInAir);
        animator()->SetTrigger(name);
        // The tail whip turns its own part of the model, and the other tricks turn the whole trick
        // part.
        Transform* turning = name == RiderAnimator::kTailwip ? whip : trick;
        const glm::quat rest = turning->localRotation();
        float most = 0.0f;
        bool seen = false;
        glm::vec3 whipAxis(0.0f);
        // 90 frames are 1.5 s, long enough for the trick to play through and the rider to be back
        // in the plain air state checked below.
        for (int frame = 0; frame < 90; ++frame) {
            app->Step(1);
            seen = seen || InState(std::string(Platform::AnimatorController::kBaseLayer) + "." + std::string(name));
            // The angle is taken relative to the rotation before the trick, so any turn the part
            // already had does not count.
            const float angle = glm::degrees(glm::angle(glm::inverse(rest) * turning->localRotation()));
            if (angle > most) {
                most = angle;
                // The axis is kept from the frame with the largest angle, because a rotation close
                // to zero has no dependable axis.
                whipAxis = glm::axis(whip->localRotation());
            }
            // The fork must stay still while the frame swings around it.
            if (name == RiderAnimator::kTailwip) { EXPECT_NEAR(glm::degrees(glm::angle(fork->localRotation())), 0.0f, 0.5f); }
        }
        EXPECT_TRUE(seen);
        EXPECT_GT(most, name == RiderAnimator::kLeftBend ? 45.0f : 150.0f); // a bend, the others full turns
        // The frame whips about the head tube (the whip's own y), not about the wheels' axle.
        if (name == RiderAnimator::kTailwip) { EXPECT_GT(std::abs(whipAxis.y), 0.99f); }
        EXPECT_TRUE(InState("Base.InAir"));
        // Landing brings the animator back to riding, which each following trick starts from.
        animator()->SetTrigger(RiderAnimator::kOnGround);
        app->StepSeconds(0.3);
        EXPECT_TRUE(InState("Base.Ride"));
    }
}

TEST_F(PlayerControllerTest, ACrashTurnsTheRiderIntoARagdollAndFailsTheLevelThreeSecondsLaterOnce) {
    StartRide();
    rider->SetSpeed(40.0f, true);
    Volume(Tags::kCrasher, 6.0f);
    ASSERT_TRUE(app->StepUntil([&] { return rider->crashed(); }, 600));
    const double crashedAt = Platform::Time::frameTime();

    // The crash hands the body over to physics. The animator goes off so that it no longer poses
    // the bones, the walker stops pulling the root along the road, and the bodies are no longer
    // kinematic, so that forces can move them.
    EXPECT_FALSE(rider->collider()->enabled());
    EXPECT_FALSE(animator()->enabled());
    EXPECT_TRUE(rider->ragdoll()->ragdollEnabled());
    EXPECT_FALSE(rider->pelvisRigidbody()->isKinematic());
    EXPECT_FALSE(rider->walker()->enabled());
    EXPECT_FALSE(rider->canvas()->activeSelf());
    EXPECT_FALSE(rider->rb()->isKinematic());
    EXPECT_TRUE(rider->rb()->useGravity());
    // The crash throws the rider forward at about 20 units a second, well above the riding pace of
    // 40 * 0.15 = 6.
    EXPECT_NEAR(rider->rb()->velocity().z, 20.0f, 1.0f);
    EXPECT_EQ(manager->currentVirtualCamera(), level->captureLevelVCameras[1].get());

    // Drags no longer steer.
    const float x = rider->movingWidth()->localPosition().x;
    InputControllers::SlideArea::onDragAction.Raise({1.0f, 0.0f});
    EXPECT_EQ(rider->movingWidth()->localPosition().x, x);

    app->StepSeconds(1.0);
    // The second crash renews the push but must not begin a new countdown: the failure is still
    // due three seconds after the first.
    rider->Crash(); // a second crash pushes again
    EXPECT_NEAR(glm::length(rider->rb()->velocity()), 20.0f, 1e-3f);
    app->StepUntil([&] { return Platform::Time::frameTime() - crashedAt >= 2.95; });
    EXPECT_TRUE(results.empty());
    app->StepSeconds(0.1);
    ASSERT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(manager->gameState(), GameManager::GameState::EndGame);
    // A countdown begun by the second crash, about one second after the first, would end within
    // this wait and add another entry to the results.
    app->StepSeconds(4.0);
    EXPECT_EQ(results, std::vector<bool>{false}); // failed once only
}

TEST_F(PlayerControllerTest, PassingAGateChangesTheSpeedOnce) {
    StartRide();
    rider->SetSpeed(40.0f, true);
    auto* gate = Volume(Tags::kPortal, 8.0f);
    auto* portal = gate->AddComponent<Portal>();
    portal->type(Portal::Type::Addition);
    portal->gain(10.0f);
    // The gate stands at 8, so the rider has gone through it by 10 and the speed is 40 + 10 = 50.
    ASSERT_TRUE(RideTo(10.0f));
    EXPECT_FLOAT_EQ(rider->speed(), 50.0f);
    EXPECT_TRUE(portal->used);

    // The second pass must leave the speed at 50 and not raise it to 60, because the gate
    // remembers that it was used. The two frames let the rider settle back at the start, clear of
    // the gate, before riding on.
    rider->walker()->normalizedT(0.0f); // back before the gate, through it again
    app->Step(2);
    ASSERT_TRUE(RideTo(10.0f));
    EXPECT_FLOAT_EQ(rider->speed(), 50.0f);
}

TEST_F(PlayerControllerTest, ASwitchBelowItsSpeedCrashesAndAtItJumpsFromTheNewRoad) {
    // The first road leads on to another and so must not count as the last one.
    terminus = false;
    // The two speeds lie on either side of the required 40, and exactly 40 is enough.
    for (const float speed : {39.9f, 40.0f}) {
        SCOPED_TRACE(speed);
        Play(true);
        rider->SetSpeed(speed, true);
        // A second road one unit to the right, joined at z = 8.
        Platform::BezierSpline* other = Road(level->transform(), "Other", {{1, 0, 6}, {1, 0, 50}, {1, 0, 100}}, false, 2);
        auto* switchObject = Volume(Tags::kSplineChanger, 8.0f);
        auto* changer = switchObject->AddComponent<SplineChanger>();
        changer->newSpline = other;
        changer->requiredSpeed(40.0f);
        // This volume starts without a tag, so what happens to the rider there is decided by the
        // switch: a crash below the required speed and a jump otherwise.
        changer->crashPoint(Volume(Platform::GameObject::kUntagged, 14.0f));

        ASSERT_TRUE(app->StepUntil([&] { return rider->walker()->spline() == other; }, 600));
        // The root moves from x = 0 to x = 1, so the child carrying the rider has to shift by the
        // opposite amount to stay where it was. The 0.2 leaves room for one frame of riding, 6 /
        // 60 = 0.1 units.
        const glm::vec3 before = rider->movingWidth()->position();
        app->Step(1);
        // The root jumped onto the new road; the rider itself kept its place.
        EXPECT_NEAR(rider->transform()->position().x, 1.0f, 1e-3f);
        EXPECT_NEAR(rider->movingWidth()->position().x, before.x, 1e-3f);
        EXPECT_LT(glm::length(rider->movingWidth()->position() - before), 0.2f);

        ASSERT_TRUE(app->StepUntil([&] { return rider->crashed() || rider->inAir(); }, 600));
        EXPECT_EQ(rider->crashed(), speed < 40.0f);
        EXPECT_EQ(rider->inAir(), speed >= 40.0f);
    }
}

TEST_F(PlayerControllerTest, TheEndOfTheLastRoadWinsAndTheEndOfAnotherCrashesTheRider) {
    for (const bool last : {true, false}) {
        SCOPED_TRACE(last);
        terminus = last;
        // At a speed of 60 the pace is 9 units a second, so this 10-unit road ends after about 1.1
        // s, inside the 120 frames allowed.
        roadPoints = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
        Play(true);
        rider->SetSpeed(60.0f, true);
        ASSERT_TRUE(app->StepUntil([&] { return rider->walker()->normalizedT() >= 1.0f; }, 120));
        if (last) {
            app->StepSeconds(0.5);
            // Results must start empty on each ride, or the false expected in the second pass
            // would follow this true.
            EXPECT_EQ(results, std::vector<bool>{true});
            EXPECT_EQ(manager->gameState(), GameManager::GameState::EndGame);
            EXPECT_TRUE(InState("Base.InAir"));
        } else {
            // Volumes at the end still have their time to act; then the rider crashes.
            app->StepSeconds(RiderRules::kEndOfRoadSeconds - 0.1);
            EXPECT_FALSE(rider->crashed());
            // Together with the wait before it, this ends 0.1 s past the time allowed at the end
            // of a road.
            app->StepSeconds(0.2);
            EXPECT_TRUE(rider->crashed());
            // The usual delay between a crash and the failure applies here as well, counted from
            // the crash and not from the end of the road.
            app->StepSeconds(RiderRules::kDeathDelay + 0.1);
            EXPECT_EQ(results, std::vector<bool>{false});
            EXPECT_EQ(manager->gameState(), GameManager::GameState::EndGame);
        }
    }
}

TEST_F(PlayerControllerTest, TheRiderLeansIntoTheWayTheRoadTurns) {
    struct Case {
        glm::vec3 turn; // where a quarter circle from heading +z ends up heading (zero: straight on)
        PlayerController::Direction expected;
    };
    // 0.5523 of the radius is the handle length with which one cubic Bezier segment closely
    // follows a quarter circle, here about 11 units for a radius of 20.
    constexpr float R = 20.0f, k = 0.5523f * R;
    using D = PlayerController::Direction;
    for (const Case c : {Case{{1, 0, 0}, D::Right}, Case{{-1, 0, 0}, D::Left}, Case{{0, 0, 0}, D::Forward},
                         Case{{0, 1, 0}, D::Forward}}) { // a ramp bending upward turns neither way
        SCOPED_TRACE(testing::Message() << c.turn.x << "," << c.turn.y);
        const bool straight = c.turn == glm::vec3(0.0f);
        // For a right turn the curve ends at (20, 0, 20), one radius ahead and one to the side.
        // The straight road simply runs 40 units along z.
        const glm::vec3 end = straight ? glm::vec3(0, 0, 2 * R) : c.turn * R + glm::vec3(0, 0, R);
        const glm::vec3 inHandle = straight ? glm::vec3(0, 0, -k) : -c.turn * k;
        // Each entry is a position followed by its incoming and outgoing handles, both relative to
        // that position. The incoming handle points back against the heading, so the road arrives
        // in the direction of the turn.
        roadCurve = {{{0, 0, 0}, {0, 0, -k}, {0, 0, k}}, {end, inHandle, -inHandle}};
        Play(false);
        EXPECT_EQ(rider->GetDirection(), c.expected);
        app->StepSeconds(0.3);
        const float lean = LeanOf(rider->autoLeanTransform());
        if (c.expected == D::Right) { EXPECT_LT(lean, -5.0f); } // toward the inside of the turn
        if (c.expected == D::Left) { EXPECT_GT(lean, 5.0f); }
        if (c.expected == D::Forward) { EXPECT_NEAR(lean, 0.0f, 1e-3f); }
    }
}

TEST_F(PlayerControllerTest, SignedAngleIsPositiveWhenTheCrossProductPointsDown) {
    // Crossing +z with +x gives +y, which points up, so the angle is negative. Swapping the two
    // reverses the cross product and the sign.
    EXPECT_NEAR(PlayerController::Angle({0, 0, 1}, {1, 0, 0}), -90.0f, 1e-4f);
    EXPECT_NEAR(PlayerController::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    // Opposite vectors have a zero cross product that points neither way, and the result is then
    // -180. The length of 2 has no influence.
    EXPECT_NEAR(PlayerController::Angle({0, 0, 1}, {0, 0, -2}), -180.0f, 1e-3f);
    // A zero vector has no direction, and the result is a plain 0 instead of NaN.
    EXPECT_EQ(PlayerController::Angle({0, 0, 0}, {0, 0, 1}), 0.0f);
}

} // namespace
