/*
 * Drives Animator state machines through blends, exit times, parameter conditions, Play and
 * CrossFade calls, speeds, disabling and layers, and checks which state is current at each point.
 * A test sets parameters or names a state, moves time on, then reads the result through
 * RiderRig::Is or the state info calls. Time moves in two ways: app.Step runs whole frames of the
 * frame loop, while a direct Update advances the animator by a chosen number of seconds, so a test
 * can land just before or just after a boundary. Every test creates its HeadlessApp before the
 * game objects, which then live inside it.
 */
#include <gtest/gtest.h>

#include "Rig.h"
#include "platform/core/Log.h"

using namespace Platform;

// The frame loop runs the animator (no direct Update calls): a 0.25 s blend at 60 frames
// per second takes 15 frames, during which the source state is still the current one.
TEST(AnimatorStateMachine, TriggerBlendsIntoFlipAndOnlyThenIsItCurrent) {
    HeadlessApp app;
    RiderRig rig(RiderController());
    app.Step(2);
    ASSERT_TRUE(rig.Is("Idle"));
    ASSERT_TRUE(rig.Is("Base.Idle"));

    rig.animator->SetTrigger("Flip");
    int frames = 0;
    // The bound of 100 frames ends the loop if Flip is not reached; the frame count check below
    // then fails instead of the test hanging.
    while (!rig.Is("Flip") && frames < 100) {
        app.Step();
        ++frames;
        // On the frame that completes the blend Flip is current and the expectations below would
        // no longer hold, so they cover frames 1 to 14 of the 15.
        if (rig.Is("Flip")) break;
        EXPECT_TRUE(rig.animator->IsInTransition(0)) << "frame " << frames;
        EXPECT_TRUE(rig.Is("Idle")) << "frame " << frames;
        EXPECT_FALSE(rig.Is("Base.Flip")) << "frame " << frames;
        EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("Base.Flip"));
        EXPECT_FALSE(rig.animator->IsTriggerSet("Flip")) << "the transition used the trigger";
    }
    EXPECT_EQ(frames, 15);
    EXPECT_TRUE(rig.Is("Base.Flip"));
    EXPECT_TRUE(rig.Is("Flip"));
    EXPECT_FALSE(rig.Is("Base.Idle"));
    // A short name matches without a layer, but a full path must carry the right layer name as
    // well.
    EXPECT_FALSE(rig.Is("Other.Flip"));
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    EXPECT_FALSE(rig.animator->GetNextAnimatorStateInfo(0).valid);
}

TEST(AnimatorStateMachine, ExitTimeTransitionReturnsToIdleAfterTheClip) {
    HeadlessApp app;
    RiderRig rig(RiderController());
    rig.animator->Play("Flip");
    // Flip lasts 0.5 s, then blends back over 0.1 s.
    rig.animator->Update(0.49f);
    EXPECT_TRUE(rig.Is("Flip"));
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    // This brings Flip to 0.49 + 0.02 = 0.51 s, just past its end. The part of the step beyond the
    // end is spent on the blend and isn't lost.
    rig.animator->Update(0.02f);
    EXPECT_TRUE(rig.Is("Flip"));
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    // The blend began at the clip's end, so 0.01 s of it passed in that step.
    EXPECT_NEAR(rig.animator->GetTransitionProgress(0), 0.1f, 1e-4f);
    // Idle already runs while it is being blended in: 0.01 s of its 1 s clip.
    EXPECT_NEAR(rig.animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.01f, 1e-5f);
    // The blend now stands at 0.01 + 0.085 = 0.095 s of 0.1 s; the next 0.01 s carries it over the
    // end.
    rig.animator->Update(0.085f);
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    rig.animator->Update(0.01f);
    EXPECT_TRUE(rig.Is("Base.Idle"));
    EXPECT_FALSE(rig.animator->IsInTransition(0));
}

TEST(AnimatorStateMachine, AnyStateTransitionLeavesEveryStateAndTriggersWaitForUse) {
    HeadlessApp app;
    for (const char* from : {"Idle", "Flip"}) {
        RiderRig rig(RiderController());
        rig.animator->Play(from);
        // 0.1 s keeps Flip well short of its 0.5 s end, so its exit time can't lead back to Idle
        // before the trigger is set.
        rig.animator->Update(0.1f);
        rig.animator->SetTrigger("Crash");
        rig.animator->Update(0.1f);
        EXPECT_TRUE(rig.Is("Base.Crash")) << from;
        // The transition has no duration, so the whole 0.1 s step already counts towards Crash's 1
        // s clip.
        EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f) << from;
        // Without self-transitions a second trigger neither restarts Crash nor gets used up.
        rig.animator->SetTrigger("Crash");
        rig.animator->Update(0.1f);
        EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f) << from;
        EXPECT_TRUE(rig.animator->IsTriggerSet("Crash")) << from;
    }
}

TEST(AnimatorStateMachine, TriggerSetDuringABlendFiresAfterIt) {
    HeadlessApp app;
    RiderRig rig(RiderController());
    rig.animator->SetTrigger("Flip");
    rig.animator->Update(0.1f);
    ASSERT_TRUE(rig.animator->IsInTransition(0));
    rig.animator->SetTrigger("Flip"); // nothing uses it while Idle -> Flip blends, nor in Flip
    // 0.1 + 0.2 = 0.3 s completes the 0.25 s blend. Flip ran during it as well, so 0.2 s of its
    // clip is left.
    rig.animator->Update(0.2f);
    ASSERT_TRUE(rig.Is("Flip"));
    EXPECT_TRUE(rig.animator->IsTriggerSet("Flip"));
    rig.animator->Update(0.4f); // Flip ends and blends back to Idle within this step
    ASSERT_TRUE(rig.Is("Idle"));
    ASSERT_FALSE(rig.animator->IsInTransition(0));
    // The last step spent 0.2 s on the rest of Flip, 0.1 s on the blend and 0.1 s in Idle, without
    // using the waiting trigger. The next Update takes it, however short it is.
    rig.animator->Update(0.01f);
    EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("Flip"));
    EXPECT_FALSE(rig.animator->IsTriggerSet("Flip"));
}

// A row of the condition table: one parameter, one condition on it, and whether the transition it
// guards must be taken. The threshold stays 0 for If and IfNot, which ask just for the bool.
struct ConditionCase {
    const char* label;
    AnimatorControllerParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value; // set on the parameter (as an int for Int, as a bool for Bool)
    bool fires;
};

TEST(AnimatorStateMachine, ConditionsCompareParametersWithTheirThreshold) {
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    const ConditionCase cases[] = {
        {"float above", T::Float, M::Greater, 0.5f, 0.6f, true},
        {"float equal is not above", T::Float, M::Greater, 0.5f, 0.5f, false},
        {"float below", T::Float, M::Less, 0.5f, 0.4f, true},
        {"float above is not below", T::Float, M::Less, 0.5f, 0.7f, false},
        {"int above", T::Int, M::Greater, 1.0f, 2.0f, true},
        {"int equals", T::Int, M::Equals, 3.0f, 3.0f, true},
        {"int differs", T::Int, M::Equals, 3.0f, 4.0f, false},
        {"int not equal", T::Int, M::NotEqual, 3.0f, 4.0f, true},
        {"int not equal, same", T::Int, M::NotEqual, 3.0f, 3.0f, false},
        {"bool set", T::Bool, M::If, 0.0f, 1.0f, true},
        {"bool clear", T::Bool, M::If, 0.0f, 0.0f, false},
        {"bool clear, IfNot", T::Bool, M::IfNot, 0.0f, 0.0f, true},
    };
    HeadlessApp app;
    for (const ConditionCase& c : cases) {
        // Each row gets its own controller and object, so a state reached in one row can't carry
        // over into the next.
        AnimatorControllerBuilder b("Conditions");
        if (c.type == T::Float) b.Float("p");
        if (c.type == T::Int) b.Int("p");
        if (c.type == T::Bool) b.Bool("p");
        b.State("Idle", nullptr);
        b.State("Target", nullptr);
        // With no duration the target is current after the one Update below. A timed blend would
        // still show Idle as current and hide that the condition had fired.
        b.Transition("Idle", "Target").Condition(c.mode, "p", c.threshold).Duration(0.0f);
        GameObject* go = GameObject::Create("Go");
        auto* animator = go->AddComponent<Animator>(b.Build());
        if (c.type == T::Float) animator->SetFloat("p", c.value);
        if (c.type == T::Int) animator->SetInteger("p", int(c.value));
        if (c.type == T::Bool) animator->SetBool("p", c.value != 0.0f);
        animator->Update(0.01f);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("Target"), c.fires) << c.label;
    }
}

TEST(AnimatorStateMachine, FloatParameterDrivesATransitionWhenItCrosses) {
    HeadlessApp app;
    AnimatorControllerBuilder b("Speed");
    b.Float("RideSpeed", 0.0f);
    b.State("Stand", nullptr);
    b.State("Ride", nullptr);
    // The two conditions lie on opposite sides of 0.1, so one value can't satisfy both and send
    // the machine to and fro: 2.0 leads to Ride, 0.0 back to Stand.
    b.Transition("Stand", "Ride").Greater("RideSpeed", 0.1f).Duration(0.0f);
    b.Transition("Ride", "Stand").Less("RideSpeed", 0.1f).Duration(0.0f);
    RiderRig rig(b.Build());
    app.Step(3);
    EXPECT_TRUE(rig.Is("Stand"));
    rig.animator->SetFloat("RideSpeed", 2.0f);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("RideSpeed"), 2.0f);
    app.Step();
    EXPECT_TRUE(rig.Is("Ride"));
    // Parameters can be addressed by the hash of their name as well; it must reach the same value
    // that the call by name set.
    rig.animator->SetFloat(Animator::StringToHash("RideSpeed"), 0.0f);
    app.Step();
    EXPECT_TRUE(rig.Is("Stand"));
}

// Seconds until Flip, played from its start, hands over to Idle (the blend back included).
static float FlipSeconds(Animator& animator) {
    // The explicit time of 0 restarts Flip even if it is already the current state; Play without a
    // time would keep the time reached.
    animator.Play("Flip", 0, 0.0f);
    float t = 0.0f;
    // Idle becomes current when the blend ends, so at normal speeds this returns about 0.5 + 0.1 =
    // 0.6 s. The limit of 5 s stops a state that isn't left.
    while (!animator.GetCurrentAnimatorStateInfo(0).IsName("Idle") && t < 5.0f) {
        animator.Update(0.001f);
        t += 0.001f;
    }
    return t;
}

TEST(AnimatorStateMachine, SpeedScalesAClipsDuration) {
    struct Case {
        float stateSpeed, animatorSpeed, flipLength;
    };
    // Both speeds divide Flip's 0.5 s. For 2 and 2 that is 0.125 s, and with a blend of 0.1 / 2 =
    // 0.05 s the measured time is 0.175 s.
    const Case cases[] = {{1, 1, 0.5f}, {2, 1, 0.25f}, {1, 2, 0.25f}, {2, 2, 0.125f}};
    HeadlessApp app;
    for (const Case& c : cases) {
        RiderRig rig(RiderController(c.stateSpeed));
        rig.animator->speed(c.animatorSpeed);
        rig.animator->Play("Flip", 0, 0.0f);
        // The reported length takes in the state's speed but not the animator's: the row with
        // speeds 1 and 2 reads 0.5 s, though the clip passes in 0.25 s.
        EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).length, 0.5f / c.stateSpeed);
        // The 0.1 s blend back is in seconds of animator time, so it is scaled by the animator's speed only.
        EXPECT_NEAR(FlipSeconds(*rig.animator), c.flipLength + 0.1f / c.animatorSpeed, 0.003f)
            << c.stateSpeed << " x " << c.animatorSpeed;
    }
}

TEST(AnimatorStateMachine, SpeedParameterMultipliesTheStateSpeed) {
    HeadlessApp app;
    auto clip = AnimationClip::Create("Ride", 1.0f, true);
    AnimatorControllerBuilder b("Ride");
    b.Float("RideSpeed", 2.0f);
    b.State("Ride", clip).SpeedParameter("RideSpeed");
    RiderRig rig(b.Build());
    // At parameter value 2, 0.25 s moves the 1 s clip by 0.5. At 4 the next 0.25 s adds a whole
    // loop, and normalized time counts on past 1 instead of wrapping, hence 1.5 below.
    rig.animator->Update(0.25f);
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    rig.animator->SetFloat("RideSpeed", 4.0f);
    rig.animator->Update(0.25f);
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).length, 0.25f);
}

TEST(AnimatorStateMachine, DisabledAnimatorStandsStillAndStartsOverWhenEnabledAgain) {
    HeadlessApp app;
    RiderRig rig(RiderController());
    rig.animator->Play("Flip");
    app.Step(10);
    const float time = rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const glm::quat pose = rig.body->localRotation();
    ASSERT_GT(time, 0.0f);

    rig.animator->enabled(false);
    rig.animator->SetTrigger("Crash");
    // 30 frames are 0.5 s, more than Flip had left, so a running animator would have moved on from
    // this state.
    app.Step(30);
    EXPECT_TRUE(rig.Is("Flip"));
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, time);
    EXPECT_EQ(rig.body->localRotation(), pose);

    // The same holds for an animator whose object is inactive.
    rig.animator->enabled(true);
    EXPECT_TRUE(rig.Is("Idle")) << "enabling again starts over";
    // Starting over also drops triggers set while disabled; otherwise Crash would fire on the next
    // frame.
    EXPECT_FALSE(rig.animator->IsTriggerSet("Crash"));
    rig.animator->keepAnimatorStateOnDisable = true;
    rig.animator->Play("Flip", 0, 0.2f);
    // No frame runs between Play and this call, nor between the reactivation and the checks, so
    // the time must come back as exactly 0.2.
    rig.root->SetActive(false);
    app.Step(5);
    rig.root->SetActive(true);
    EXPECT_TRUE(rig.Is("Flip"));
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f);
}

TEST(AnimatorStateMachine, PlayAndCrossFadeJumpOrBlendAtOnce) {
    HeadlessApp app;
    RiderRig rig(RiderController());
    // Layer -1 leaves the layer to the full path. The jump takes effect within the call, before an
    // Update.
    rig.animator->Play("Base.Flip", -1, 0.5f);
    EXPECT_TRUE(rig.Is("Flip"));
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    rig.animator->Play("Flip"); // already there: keeps its time
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // The blend, too, starts within the call. Its length is in seconds here, so a single Update of
    // 0.2 s completes it.
    rig.animator->CrossFadeInFixedTime("Crash", 0.2f);
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("Crash"));
    rig.animator->Update(0.2f);
    EXPECT_TRUE(rig.Is("Crash"));

    // A fraction of the current state's length (Crash: 1 s).
    rig.animator->CrossFade("Idle", 0.5f);
    // Half of Crash's 1 s makes a 0.5 s blend: 0.4 s is still inside it, and 0.1 s more ends it.
    rig.animator->Update(0.4f);
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    rig.animator->Update(0.1f);
    EXPECT_TRUE(rig.Is("Idle"));

    Log::Capture log;
    rig.animator->Play("Nowhere");
    EXPECT_TRUE(rig.Is("Idle"));
    EXPECT_TRUE(log.Contains("no such state"));
}

TEST(AnimatorStateMachine, UnknownOrMistypedParametersAreReportedAndIgnored) {
    HeadlessApp app;
    RiderRig rig(RiderController());
    Log::Capture log;
    rig.animator->SetTrigger("Jump");
    EXPECT_TRUE(log.Contains("'Jump' does not exist"));
    rig.animator->SetBool("Flip", true);
    EXPECT_TRUE(log.Contains("'Flip' is a trigger, not a bool"));
    rig.animator->Update(0.1f);
    EXPECT_TRUE(rig.Is("Idle"));
    // RideSpeed is a float holding 1, so reading it as an int gives 0 rather than a converted 1.
    EXPECT_EQ(rig.animator->GetInteger("RideSpeed"), 0);

    // Without a controller nothing runs and nothing breaks.
    GameObject* go = GameObject::Create("Empty");
    auto* empty = go->AddComponent<Animator>();
    empty->SetTrigger("Flip");
    empty->Update(0.1f);
    EXPECT_FALSE(empty->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(empty->IsInTransition(0));
}

TEST(AnimatorStateMachine, LayersRunTheirOwnStateMachines) {
    HeadlessApp app;
    AnimatorControllerBuilder b("Layers");
    b.Trigger("Wave");
    b.State("Idle", nullptr);
    // States and transitions added from here on belong to Arms; Idle above went to the first
    // layer, which is called Base without being declared. Parameters are shared, so the trigger
    // declared before this call serves Arms too.
    b.Layer("Arms", 1.0f);
    b.State("Rest", nullptr);
    b.State("Wave", nullptr);
    b.Transition("Rest", "Wave").If("Wave").Duration(0.0f);
    RiderRig rig(b.Build());
    ASSERT_EQ(rig.animator->layerCount(), 2);
    EXPECT_EQ(rig.animator->GetLayerIndex("Arms"), 1);
    EXPECT_EQ(rig.animator->GetLayerName(0), "Base");
    rig.animator->SetTrigger("Wave");
    rig.animator->Update(0.1f);
    EXPECT_TRUE(rig.Is("Arms.Wave", 1));
    EXPECT_TRUE(rig.Is("Wave", 1));
    EXPECT_FALSE(rig.Is("Base.Wave", 1));
    EXPECT_TRUE(rig.Is("Base.Idle", 0));
}
