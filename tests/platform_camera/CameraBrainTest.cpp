/*
 * Checks how CameraBrain picks the live shot and blends the real camera between shots, and how
 * VirtualCamera follows, aims and frames its target. Tests create shots with priorities, run
 * frames, and read the pose and field of view off the camera that the brain drives. A priority
 * change is taken by the next camera pass, and that pass still shows the old shot, so a timed
 * blend needs one frame more than its length: 1 s at 60 frames per second takes 61 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"

using namespace Platform;

namespace {

// A main camera with a brain, plus a record of the shot changes it reports. Members are
// initialized in the order they are declared, so the camera object must come first and changes
// must precede the subscription that writes to it. The callback holds this, so a rig must stay
// where it was built and not be copied.
struct Rig {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    CameraBrain* brain = cameraObject->AddComponent<CameraBrain>();
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;
    Subscription subscription = brain->cameraActivated.Subscribe(
        [this](VirtualCamera* in, VirtualCamera* out) { changes.emplace_back(in, out); });

    Rig() { cameraObject->tag(Platform::Camera::kMainCameraTag); }

    // Shots of equal priority are ranked by how recently they were activated, so the order of
    // calls to this helper matters in a tie.
    static VirtualCamera* Shot(const char* name, int priority, glm::vec3 position, float fov = 60.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->position(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority(priority);
        v->lens.fieldOfView = fov;
        return v;
    }
    glm::vec3 position() const { return cameraObject->transform()->position(); }
};

// Frames until the brain stops blending (at most `limit`).
int FramesBlending(HeadlessApp& app, CameraBrain& brain, int limit = 1000) {
    int frames = 0;
    while (brain.IsBlending() && frames < limit) {
        app.Step();
        ++frames;
    }
    return frames;
}

} // namespace

TEST(CameraBrain, RaisingAPriorityBlendsForTheBlendsDurationThenShowsTheNewShot) {
    HeadlessApp app;
    Rig rig;
    rig.brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
    VirtualCamera* start = Rig::Shot("Start", 10, {0, 0, 0}, 40.0f);
    VirtualCamera* ride = Rig::Shot("Ride", 0, {10, 0, 0}, 80.0f);
    app.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), start);
    EXPECT_FALSE(rig.brain->IsBlending()) << "the first shot is a cut";
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), 40.0f);

    start->priority(0);
    ride->priority(10);
    EXPECT_TRUE(rig.brain->IsBlending()) << "a change waiting for the camera pass already counts";
    // 30 frames, the first of which still shows the old shot, so the blend is 29/60 s in and
    // slightly short of half way. The tolerances on position and field of view allow for that.
    app.StepSeconds(0.5);
    EXPECT_TRUE(rig.brain->IsBlending());
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), ride);
    EXPECT_NEAR(rig.position().x, 5.0f, 0.6f);
    EXPECT_NEAR(rig.camera->fieldOfView(), 60.0f, 6.0f);
    // The pass that takes the change shows the old shot; 60 frames (1 s) later the new one.
    EXPECT_EQ(30 + FramesBlending(app, *rig.brain), 61);
    EXPECT_FLOAT_EQ(rig.position().x, 10.0f);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), 80.0f);
    app.Step(5);
    EXPECT_FALSE(rig.brain->IsBlending());

    // One report per change, made when the shot takes over and not again when the blend ends. The
    // first shot has no predecessor, so its outgoing camera is null.
    const std::vector<std::pair<VirtualCamera*, VirtualCamera*>> expected{{start, nullptr}, {ride, start}};
    EXPECT_EQ(rig.changes, expected);
}

TEST(CameraBrain, CutAndZeroLengthBlendsSwitchAtOnce) {
    // The cut carries a length of 2 s to show that its style wins over its time; the linear blend
    // is a cut because its time is 0.
    for (const CameraBlendDefinition& blend : {CameraBlendDefinition(CameraBlendStyle::Cut, 2.0f),
                                                CameraBlendDefinition(CameraBlendStyle::Linear, 0.0f)}) {
        HeadlessApp app;
        Rig rig;
        rig.brain->defaultBlend = blend;
        Rig::Shot("A", 10, {0, 0, 0});
        VirtualCamera* b = Rig::Shot("B", 0, {0, 5, 0});
        app.Step();
        b->priority(20);
        // Unlike a timed blend, a waiting cut doesn't count as blending even before the camera
        // pass has taken it.
        EXPECT_FALSE(rig.brain->IsBlending());
        app.Step();
        EXPECT_FALSE(rig.brain->IsBlending());
        EXPECT_FLOAT_EQ(rig.position().y, 5.0f);
    }
}

TEST(CameraBrain, PairBlendsOverrideTheDefault) {
    HeadlessApp app;
    Rig rig;
    rig.brain->defaultBlend = {CameraBlendStyle::EaseInOut, 2.0f};
    // Entries are matched by the names of the shots' objects, outgoing first. Menu to Ride has its
    // own entry, while Crash is cut to from whatever shot is live.
    rig.brain->customBlends = {
        {"Menu", "Ride", {CameraBlendStyle::Linear, 0.5f}},
        {std::string(CameraBlends::AnyCamera), "Crash", {CameraBlendStyle::Cut, 0.0f}},
    };
    VirtualCamera* menu = Rig::Shot("Menu", 10, {0, 0, 0});
    VirtualCamera* ride = Rig::Shot("Ride", 0, {10, 0, 0});
    VirtualCamera* crash = Rig::Shot("Crash", 0, {0, 10, 0});
    app.Step();

    ride->priority(20);
    app.Step();
    EXPECT_NEAR(rig.position().x, 0.0f, 1e-5f) << "a blend starts from the outgoing shot";
    app.Step(15); // linear: halfway after 0.25 s
    EXPECT_NEAR(rig.position().x, 5.0f, 1e-3f);
    // The 0.5 s blend is 30 frames long and 15 have passed since the one that showed its start, so
    // 15 remain.
    EXPECT_NEAR(FramesBlending(app, *rig.brain), 15, 1);

    crash->priority(30);
    EXPECT_FALSE(rig.brain->IsBlending());
    app.Step();
    EXPECT_FLOAT_EQ(rig.position().y, 10.0f);

    // No entry leads to Menu, so the default applies: 120 frames for 2 s and one for the pass that
    // takes the change.
    menu->priority(40); // Crash -> Menu: the default, 2 s
    EXPECT_NEAR(FramesBlending(app, *rig.brain), 121, 1);
}

TEST(CameraBrain, BlendLookupPrefersTheExactPairThenWildcards) {
    const std::string any(CameraBlends::AnyCamera);
    // Listed from the least to the most specific. A lookup that took the first match would give 4
    // for A to B, whereas the exact pair must win and give 1.
    const std::vector<CameraCustomBlend> blends{
        {any, any, {CameraBlendStyle::Linear, 4.0f}},
        {"A", any, {CameraBlendStyle::Linear, 3.0f}},
        {any, "B", {CameraBlendStyle::Linear, 2.0f}},
        {"A", "B", {CameraBlendStyle::Linear, 1.0f}},
    };
    const CameraBlendDefinition fallback{CameraBlendStyle::EaseInOut, 9.0f};
    struct Case {
        const char *from, *to;
        float time;
    };
    const Case cases[] = {{"A", "B", 1}, {"C", "B", 2}, {"", "B", 2}, {"A", "C", 3}, {"C", "D", 4}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraBlends::Find(blends, c.from, c.to, fallback).time, c.time) << c.from << " -> " << c.to;
    // Without entries the fallback is returned.
    EXPECT_FLOAT_EQ(CameraBlends::Find({}, "A", "B", fallback).time, 9.0f);
}

TEST(CameraBrain, ChangeDuringABlendBlendsOnFromThePoseReached) {
    HeadlessApp app;
    Rig rig;
    rig.brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    Rig::Shot("A", 10, {0, 0, 0});
    VirtualCamera* b = Rig::Shot("B", 0, {10, 0, 0});
    VirtualCamera* c = Rig::Shot("C", 0, {0, 0, 10});
    app.Step();
    b->priority(20);
    // One frame to take the change and 30 of the 60 blend frames, which puts the camera half way
    // from x = 0 to x = 10.
    app.Step(31);
    const glm::vec3 reached = rig.position();
    ASSERT_NEAR(reached.x, 5.0f, 0.01f);
    // The new blend must start from the pose on screen, about (5, 0, 0). Starting from B's own
    // pose would jump the camera to x = 10.
    c->priority(30);
    app.Step();
    EXPECT_LT(glm::length(rig.position() - reached), 1e-4f) << "no jump";
    // The step above took the change, so just the 60 frames of the full 1 s blend are left;
    // cutting into a blend doesn't shorten the next one.
    EXPECT_NEAR(FramesBlending(app, *rig.brain), 60, 1);
    EXPECT_FLOAT_EQ(rig.position().z, 10.0f);
}

TEST(CameraBrain, TiesGoToTheMostRecentlyActivatedAndDisabledShotsDropOut) {
    HeadlessApp app;
    Rig rig;
    rig.brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
    VirtualCamera* a = Rig::Shot("A", 10, {0, 0, 0});
    VirtualCamera* b = Rig::Shot("B", 10, {1, 0, 0});
    app.Step();
    // B was activated after A and wins the tie. Prioritize then makes A the most recent without
    // touching its priority.
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), b);
    a->Prioritize();
    app.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), a);
    a->enabled(false);
    app.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), b);
    b->gameObject()->SetActive(false);
    app.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), nullptr);
    EXPECT_FLOAT_EQ(rig.position().x, 1.0f) << "with no shot the camera stays where it was";
    // Destroying the shot that was last live must leave the brain able to take up another one: A
    // becomes active once it is enabled.
    Object::Destroy(b->gameObject());
    app.Step();
    a->enabled(true);
    app.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), a);
}

TEST(VirtualCamera, DampedFollowLagsThenConverges) {
    struct Run {
        double frame;
        float afterHalfSecond;
    };
    std::vector<Run> runs;
    // The same motion at 30 and at 120 frames per second. Damping has to depend on the time passed
    // and not on the number of frames, so both runs must agree after half a second.
    for (const double frame : {1.0 / 30.0, 1.0 / 120.0}) {
        HeadlessApp app(frame);
        Rig rig;
        GameObject* rider = GameObject::Create("Rider");
        VirtualCamera* shot = Rig::Shot("Ride", 10, {0, 0, 0});
        shot->follow(rider->transform());
        shot->lookAt(rider->transform());
        shot->followOffset = {0, 2, -5};
        shot->followSpace = FollowSpace::World;
        shot->followDamping = {0.5f, 0.5f, 0.5f};
        app.Step(2);
        EXPECT_NEAR(glm::length(rig.position() - glm::vec3(0, 2, -5)), 0.0f, 1e-5f) << "a new shot takes its pose at once";

        rider->transform()->position({10, 0, 0});
        // One frame covers part of the way: about 2.6 of the 10 units at 30 frames per second and
        // 0.7 at 120, if 1% is to remain after 0.5 s.
        app.Step();
        EXPECT_GT(rig.position().x, 0.0f);
        EXPECT_LT(rig.position().x, 5.0f) << "damped: it lags";
        // One frame has been run already, so this completes exactly 0.5 s, the damping time. 1% of
        // the 10 units is left then, which puts the camera at 9.9.
        app.StepSeconds(0.5 - frame);
        runs.push_back({frame, rig.position().x});
        EXPECT_NEAR(rig.position().x, 9.9f, 0.05f) << "99% of the way after the damping time";
        app.StepSeconds(2.0);
        EXPECT_NEAR(rig.position().x, 10.0f, 1e-3f);
        EXPECT_NEAR(rig.position().y, 2.0f, 1e-4f);
        // Aimed at the rider.
        const glm::vec3 toRider = glm::normalize(glm::vec3(10, 0, 0) - rig.position());
        EXPECT_GT(glm::dot(rig.cameraObject->transform()->forward(), toRider), 0.9999f);
    }
    EXPECT_NEAR(runs[0].afterHalfSecond, runs[1].afterHalfSecond, 0.02f) << "independent of the frame rate";
}

TEST(VirtualCamera, FollowOffsetTurnsWithTheTargetsHeading) {
    HeadlessApp app;
    Rig rig;
    GameObject* rider = GameObject::Create("Rider");
    rider->transform()->eulerAngles({30, 90, 0}); // heading +x, pitched down
    VirtualCamera* shot = Rig::Shot("Ride", 10, {0, 0, 0});
    shot->follow(rider->transform());
    shot->followOffset = {0, 2, -5};
    shot->lens.dutch = 15.0f;
    app.Step();
    // The default space turns the offset by the target's yaw alone: at 90 degrees the 5 units
    // behind point along -x and the height of 2 stays upright.
    EXPECT_NEAR(glm::length(rig.position() - glm::vec3(-5, 2, 0)), 0.0f, 1e-4f) << "behind, pitch ignored";
    // Target space applies the whole rotation, pitch included, so the expected point is the offset
    // taken through the target's transform.
    shot->followSpace = FollowSpace::Target;
    app.Step();
    EXPECT_NEAR(glm::length(rig.position() - rider->transform()->TransformPoint({0, 2, -5})), 0.0f, 1e-4f);
    EXPECT_NEAR(Transform::ToEuler(rig.cameraObject->transform()->rotation()).z, 15.0f, 1e-3f) << "dutch rolls the camera";
}

TEST(CameraBrain, ABlendBetweenShotsOfOneTargetKeepsItInThePicture) {
    // A moving target seen from behind, then from its side: a plain turn of the rotation
    // would swing the target out of the picture half way.
    HeadlessApp app;
    Rig rig;
    rig.brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
    GameObject* rider = GameObject::Create("Rider");
    VirtualCamera* behind = Rig::Shot("Behind", 10, {0, 0, 0});
    behind->follow(rider->transform());
    behind->followOffset = {0, 5, -9};
    behind->lookAt(rider->transform());
    behind->lookAtOffset = {0, 1, 6};
    VirtualCamera* side = Rig::Shot("Side", 0, {7, 3, 40});
    side->lookAt(rider->transform());
    app.Step();
    side->priority(20);
    // 70 frames span the pass that takes the change, the 60 frames of the blend and a few of the
    // side shot alone. The target moves at 13.5 units per second, from z = 20 to about 35.5, and
    // so stays short of the side camera at z = 40.
    for (int frame = 0; frame < 70; ++frame) {
        rider->transform()->position({0.0f, 0.0f, 20.0f + 13.5f * float(frame) / 60.0f});
        app.Step();
        const glm::vec3 seen = rig.camera->WorldToViewportPoint(rider->transform()->position());
        // Viewport x and y run from 0 to 1 across the picture, but they can look valid for a point
        // behind the camera, so the depth is checked as well.
        EXPECT_GT(seen.z, 0.0f) << "frame " << frame;
        EXPECT_TRUE(seen.x > 0.1f && seen.x < 0.9f && seen.y > 0.1f && seen.y < 0.9f)
            << "frame " << frame << ": the target at " << seen.x << ", " << seen.y;
    }
}

TEST(CameraBrain, AFramedShotStandsBackOnEveryScreenShapeAndShowsItsAimOffTheMiddle) {
    // A ball 2 across around the aim takes at most 0.6 of the width and 0.4 of the height,
    // the aim shown 0.3 of the half-height below the middle; the offset alone is too near.
    struct Case {
        int width, height;
    };
    // On the two tall screens the width is the tighter limit, on the wide one the height. At 540 x
    // 960 half the width spans about 13.1 degrees, and 0.6 of that is 7.9, less than the 9 degrees
    // that 0.4 of the half-height allows.
    for (const Case screen : {Case{540, 960}, Case{540, 1170}, Case{1280, 720}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        HeadlessApp app;
        Screen::SetSize(screen.width, screen.height);
        Rig rig;
        GameObject* target = GameObject::Create("Target");
        target->transform()->position({5.0f, 1.0f, 20.0f});
        VirtualCamera* shot = Rig::Shot("Shot", 10, {0, 0, 0}, 45.0f);
        shot->follow(target->transform());
        shot->lookAt(target->transform());
        // About 1.87 units long, from where the ball would fill some 32 degrees to either side of
        // its centre. The direction is kept and the distance grows, to about 7.3 units at 540 x
        // 960.
        shot->followOffset = {1.0f, 0.5f, -1.5f};
        shot->frameSize = 2.0f;
        shot->frameShare = {0.6f, 0.4f};
        shot->screenY = -0.3f;
        app.Step(2);

        const glm::vec3 aim = target->transform()->position();
        const glm::vec3 seen = rig.camera->WorldToViewportPoint(aim);
        EXPECT_NEAR(seen.x, 0.5f, 1e-3f);
        EXPECT_NEAR(seen.y, 0.5f - 0.5f * 0.3f, 1e-3f) << "the aim below the middle";
        // Along the offset, and far enough that the ball keeps to both shares.
        const glm::vec3 back = rig.position() - aim;
        EXPECT_NEAR(glm::dot(glm::normalize(back), glm::normalize(shot->followOffset)), 1.0f, 1e-4f);
        // The half-angle under which a ball of radius 1, half of frameSize, is seen from the
        // camera.
        const float ball = std::asin(1.0f / glm::length(back));
        const float halfHeight = glm::radians(45.0f) * 0.5f;
        const float halfWidth = std::atan(std::tan(halfHeight) * float(screen.width) / float(screen.height));
        EXPECT_LE(ball, 0.6f * halfWidth + 1e-4f);
        EXPECT_LE(ball, 0.4f * halfHeight + 1e-4f);
        // One of the two limits must be met exactly; otherwise the camera would stand back farther
        // than the framing asks.
        EXPECT_TRUE(std::abs(ball - 0.6f * halfWidth) < 1e-3f || std::abs(ball - 0.4f * halfHeight) < 1e-3f)
            << "no farther than it must";
        // The screen size is static and outlasts this app, so it is set back for the tests that
        // follow.
        Screen::SetSize(1080, 1920);
    }
}
