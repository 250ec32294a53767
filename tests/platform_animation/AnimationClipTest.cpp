/*
 * Checks what clips do when an Animator plays them: move children found by path, blend across
 * transitions, call component methods through events, and run steady frames without heap
 * allocations. Clips are put into the states of a controller, the controller drives a rig or a
 * single object, and time is advanced by hand with Update or by stepping the app. Results are read
 * from transforms, components and the receivers' counters. Property and event registrations are
 * static calls, separate from any one rig.
 */
#include <gtest/gtest.h>

#include "Rig.h"
#include "platform/animation/AnimatedProperties.h"
#include "platform/core/Log.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

namespace {

// A renderer-like component with a colour that clips reach through a registered property.
class Tint : public Component {
public:
    Color color{1.0f, 0.0f, 0.0f, 1.0f};
};

// The getter and setter pass the whole colour although the clip below drives alpha alone, so red,
// green and blue have to survive the round trip.
void RegisterTint() {
    AnimatedProperties::RegisterColor<Tint>(
        "material._Color", [](Tint& t) { return t.color; }, [](Tint& t, const Color& c) { t.color = c; });
}

// Euler angles in degrees are easy to compare here because these clips turn about y alone.
glm::vec3 Euler(const Transform* t) { return Transform::ToEuler(t->localRotation()); }

// One state "Wave" (1 s, not looping) and an empty state "Still".
AnimatorControllerPtr WaveController() {
    // The curves run over one second between simple values, so a time can be read off directly: at
    // 0.25 s the arm is at y = 0.5, the body is turned 22.5 degrees at scale 1.5, and alpha is
    // 0.75. Active does not blend but switches at its key at 0.5 s.
    auto wave = AnimationClip::Create("Wave", 1.0f);
    wave->Position("Body/Arm", {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}})
        .Rotation("Body", {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}})
        .Scale("Body", {{0.0f, {1, 1, 1}}, {1.0f, {3, 3, 3}}})
        .Active("Body/Hat", {{0.0f, true}, {0.5f, false}})
        .Alpha("Body", "material._Color", {{0.0f, 1.0f}, {1.0f, 0.0f}});
    AnimatorControllerBuilder b("Wave");
    b.State("Wave", wave);
    // With no clip, this state animates nothing, which lets the test see the bound values return.
    b.State("Still", nullptr);
    return b.Build();
}

} // namespace

TEST(AnimationClip, CurvesDriveChildrenByPathAndUnanimatedStatesRestoreThem) {
    HeadlessApp app;
    RegisterTint();
    RiderRig rig(WaveController());
    // The hat and the tint are added before the first Update; a child that comes later is not
    // found until Rebind, as the next test shows.
    Transform* hat = GameObject::Create("Hat", rig.body)->transform();
    Tint* tint = rig.body->gameObject()->AddComponent<Tint>();
    rig.arm->localPosition({5, 0, 0});

    rig.animator->Update(0.25f);
    EXPECT_NEAR(rig.arm->localPosition().y, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.arm->localPosition().x, 0.0f) << "the clip keys x as well";
    EXPECT_NEAR(Euler(rig.body).y, 22.5f, 1e-3f);
    EXPECT_NEAR(rig.body->localScale().x, 1.5f, 1e-5f);
    EXPECT_TRUE(hat->gameObject()->activeSelf());
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(tint->color.r, 1.0f) << "channels without a curve keep their bound value";

    // Now at 0.75 s, past the hat's key at 0.5 s.
    rig.animator->Update(0.5f);
    EXPECT_NEAR(rig.arm->localPosition().y, 1.5f, 1e-5f);
    EXPECT_FALSE(hat->gameObject()->activeSelf());

    rig.animator->Update(1.0f); // held at the end
    EXPECT_NEAR(rig.arm->localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(tint->color.a, 0.0f, 1e-5f);

    rig.animator->Play("Still");
    // An update of zero seconds applies the new state without moving time on.
    rig.animator->Update(0.0f);
    EXPECT_FLOAT_EQ(rig.arm->localPosition().y, 0.0f);
    EXPECT_NEAR(Euler(rig.body).y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.body->localScale().x, 1.0f);
    EXPECT_TRUE(hat->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(tint->color.a, 1.0f);
}

TEST(AnimationClip, MissingPathsAreReportedOnceAndRebindFindsLaterChildren) {
    HeadlessApp app;
    auto clip = AnimationClip::Create("Reach", 1.0f);
    clip->Position("Body/Late", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 4}}});
    clip->Position("Body/Arm", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 2}}});
    AnimatorControllerBuilder b("Reach");
    b.State("Reach", clip);
    RiderRig rig(b.Build());

    Log::Capture log;
    rig.animator->Update(0.5f);
    rig.animator->Update(0.1f);
    // At 0.5 + 0.1 = 0.6 s the curve to 2 gives 1.2: the missing path does not stop the clip's
    // other curves.
    EXPECT_NEAR(rig.arm->localPosition().z, 1.2f, 1e-5f);
    int warnings = 0;
    for (const auto& line : log.lines()) warnings += line.text.find("Body/Late") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);

    Transform* late = GameObject::Create("Late", rig.body)->transform();
    // Rebind has to follow the creation of the child to find it. It also sets time back to 0, so
    // the half second after it lands in the middle of the curve: 4 * 0.5 = 2.
    rig.animator->Rebind();
    EXPECT_FLOAT_EQ(rig.arm->localPosition().z, 0.0f) << "Rebind puts the bound values back";
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    rig.animator->Update(0.5f);
    EXPECT_NEAR(late->localPosition().z, 2.0f, 1e-5f);
}

TEST(AnimationClip, TransitionsBlendPositionsLinearlyAndRotationsSpherically) {
    HeadlessApp app;
    auto a = AnimationClip::Create("A", 1.0f, true);
    // Both keys of each curve are equal, so the clips are fixed poses and the values read below
    // depend on the blend weight alone.
    a->Position("Body/Arm", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}}).Rotation("Body", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}});
    auto bClip = AnimationClip::Create("B", 1.0f, true);
    bClip->Position("Body/Arm", {{0.0f, {0, 2, 0}}, {1.0f, {0, 2, 0}}})
        .Rotation("Body", {{0.0f, {0, 90, 0}}, {1.0f, {0, 90, 0}}});
    AnimatorControllerBuilder b("Blend");
    b.Trigger("Go");
    b.State("A", a);
    b.State("B", bClip);
    b.Transition("A", "B").If("Go").Duration(1.0f);
    RiderRig rig(b.Build());
    rig.animator->Update(0.1f);
    rig.animator->SetTrigger("Go");
    // A quarter of the one-second transition gives 0.25 * 2 = 0.5 and 0.25 * 90 = 22.5 degrees;
    // the next quarter doubles both.
    rig.animator->Update(0.25f);
    EXPECT_NEAR(rig.arm->localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(Euler(rig.body).y, 22.5f, 1e-3f);
    rig.animator->Update(0.25f);
    EXPECT_NEAR(rig.arm->localPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(Euler(rig.body).y, 45.0f, 1e-3f);
    // This completes the second, 0.25 + 0.25 + 0.5, and B becomes the current state.
    rig.animator->Update(0.5f);
    EXPECT_TRUE(rig.Is("B"));
    EXPECT_NEAR(rig.arm->localPosition().y, 2.0f, 1e-5f);
}

TEST(AnimationClip, EventAtTheEndOfAOneShotClipCallsItsMethodOnce) {
    HeadlessApp app;
    RiderRig rig(RiderController());
    app.Step();
    rig.animator->SetTrigger("Flip");
    app.StepSeconds(0.2);
    EXPECT_EQ(rig.sink->flipEnds, 0);
    // Into Flip (0.25 s), through it (0.5 s), and long after, with Flip held past its end
    // while it blends back.
    app.StepSeconds(3.0);
    EXPECT_EQ(rig.sink->flipEnds, 1);
    EXPECT_TRUE(rig.Is("Idle"));
    // Entering the state again makes its event due again.
    rig.animator->SetTrigger("Flip");
    app.StepSeconds(2.0);
    EXPECT_EQ(rig.sink->flipEnds, 2);
}

TEST(AnimationClip, LoopingClipCallsItsEventsOncePerLoop) {
    HeadlessApp app;
    auto pedal = AnimationClip::Create("Pedal", 0.5f, true);
    AnimationEvent step;
    step.time = 0.25f;
    step.functionName = "OnStep";
    step.floatParameter = 7.0f;
    pedal->Event(step).Event(0.0f, "OnFlipEnd"); // at the start of each loop
    AnimatorControllerBuilder b("Pedal");
    b.State("Pedal", pedal);
    RiderRig rig(b.Build());

    rig.animator->Update(0.0f); // entering the state plays its start
    EXPECT_EQ(rig.sink->flipEnds, 1);
    // The loop ends well away from the events at 0.75 and 1.0 s, so the rounding of 95 small steps
    // cannot change the counts.
    for (int i = 0; i < 95; ++i) rig.animator->Update(0.01f); // to 0.95 s: starts at 0 and 0.5
    EXPECT_EQ(rig.sink->steps, 2);
    EXPECT_EQ(rig.sink->flipEnds, 2);
    EXPECT_FLOAT_EQ(rig.sink->lastValue, 7.0f);
    // One long update has to call each event it passes over, once for each loop, and not just the
    // last.
    rig.animator->Update(1.4f); // one step over several loops, to 2.35 s
    EXPECT_EQ(rig.sink->steps, 5);    // 1.25, 1.75, 2.25
    EXPECT_EQ(rig.sink->flipEnds, 5); // 1.0, 1.5, 2.0
}

namespace {
struct BaseReceiver : Component {
    int base = 0;
    void OnHit() { ++base; }
};
struct DerivedReceiver : BaseReceiver {
    int derived = 0;
    void OnHitDerived() { ++derived; }
};
struct Unrelated : Component {};
} // namespace

TEST(AnimationClip, EventsReachEveryComponentWithTheMethodOnceEach) {
    HeadlessApp app;
    // Registered for the base type alone, yet both receivers on the object are expected to be
    // called.
    AnimationEvents::Register<BaseReceiver>("OnHit", &BaseReceiver::OnHit);
    auto hit = AnimationClip::Create("Hit", 1.0f);
    hit->Event(0.5f, "OnHit").Event(0.6f, "OnNobody");
    AnimatorControllerBuilder b("Hit");
    b.State("Hit", hit);
    GameObject* go = GameObject::Create("Target");
    auto* base = go->AddComponent<BaseReceiver>();
    auto* derived = go->AddComponent<DerivedReceiver>();
    go->AddComponent<Unrelated>();
    auto* animator = go->AddComponent<Animator>(b.Build());

    // This passes OnHit at 0.5 s but stops before OnNobody at 0.6 s, so the warning about the
    // latter comes only once the log is being captured.
    animator->Update(0.55f);
    EXPECT_EQ(base->base, 1);
    EXPECT_EQ(derived->base, 1) << "a derived component takes its base's method";

    // A registration for the derived type wins over the base's, and replaces an earlier one.
    AnimationEvents::Register<DerivedReceiver>("OnHit", &DerivedReceiver::OnHit);
    // In the registration above, &DerivedReceiver::OnHit is the method inherited from BaseReceiver
    // and would raise derived->base to 2. That count staying at 1 while derived->derived reaches 1
    // shows this later registration took its place.
    AnimationEvents::Register<DerivedReceiver>("OnHit", &DerivedReceiver::OnHitDerived);
    Log::Capture log;
    animator->Play("Hit", 0, 0.0f);
    animator->Update(0.55f);
    EXPECT_EQ(base->base, 2);
    EXPECT_EQ(derived->base, 1);
    EXPECT_EQ(derived->derived, 1);
    // Reaches 0.65 s and so passes OnNobody, which is reported and does not stop playback.
    animator->Update(0.1f);
    EXPECT_TRUE(log.Contains("'OnNobody' of clip 'Hit' has no receiver"));
    // The registrations are not tied to this test's objects, so they are removed by name to keep
    // them out of later tests.
    AnimationEvents::Unregister("OnHit");
}

TEST(AnimationClip, SteadyFramesAllocateNothing) {
    HeadlessApp app;
    RegisterTint();
    std::vector<std::unique_ptr<RiderRig>> rigs;
    for (int i = 0; i < 8; ++i) {
        // Odd rigs ride and even ones wave; the loop in frame starts at 1 and steps by 2 to reach
        // the riders alone.
        rigs.push_back(std::make_unique<RiderRig>(i % 2 ? RiderController() : WaveController()));
        GameObject::Create("Hat", rigs.back()->body);
        rigs.back()->body->gameObject()->AddComponent<Tint>();
    }
    auto flips = [&] {
        int n = 0;
        for (auto& rig : rigs) n += rig->sink->flipEnds;
        return n;
    };
    auto frame = [&](int i) {
        if (i % 40 == 0)
            for (size_t r = 1; r < rigs.size(); r += 2) { // the riders
                rigs[r]->animator->SetTrigger("Flip");
                rigs[r]->animator->SetFloat("RideSpeed", float(i));
            }
        app.Step();
    };
    // The warm-up includes three rounds of triggers, at frames 0, 40 and 80, so that first-time
    // work such as binding paths or growing buffers is over before counting starts.
    for (int i = 0; i < 120; ++i) frame(i);
    const int before = flips();
    // The counted frames start again from 0 and trigger the riders eight times, at 0, 40 and so on
    // to 280, so transitions and events have to run without allocating too.
    EXPECT_EQ(TestSupport::AllocationsDuring([&] {
                  for (int i = 0; i < 300; ++i) frame(i);
              }),
              0u);
    EXPECT_GT(flips(), before) << "tricks and their events ran meanwhile";
}
