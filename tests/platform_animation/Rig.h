#pragma once
#include <gtest/gtest.h>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"

// Counts the clip events it receives.
class EventSink : public Platform::Component {
public:
    void OnFlipEnd() { ++flipEnds; }
    void OnStep(float value) {
        ++steps;
        lastValue = value;
    }
    int flipEnds = 0;
    int steps = 0;
    float lastValue = 0.0f;
};

// A rider-like controller: Idle (looping) -> Flip on the "Flip" trigger over 0.25 s; Flip back
// to Idle at its end over 0.1 s; any state -> Crash on "Crash" at once.
inline Platform::AnimatorControllerPtr RiderController(float flipSpeed = 1.0f) {
    using namespace Platform;
    auto idle = AnimationClip::Create("Idle", 1.0f, true);
    idle->Position("Body", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}});
    auto flip = AnimationClip::Create("Flip", 0.5f);
    flip->Rotation("Body", {{0.0f, {0, 0, 0}}, {0.5f, {360, 0, 0}}}).Event(0.5f, "OnFlipEnd");
    auto crash = AnimationClip::Create("Crash", 1.0f);
    AnimatorControllerBuilder b("Rider");
    b.Trigger("Flip").Trigger("Crash").Float("RideSpeed", 1.0f);
    b.State("Idle", idle);
    b.State("Flip", flip, flipSpeed);
    b.State("Crash", crash);
    b.Transition("Idle", "Flip").If("Flip").Duration(0.25f);
    b.Transition("Flip", "Idle").ExitTime(1.0f).Duration(0.1f);
    b.AnyState("Crash").If("Crash").Duration(0.0f).CanTransitionToSelf(false);
    return b.Build();
}

// An object "Rider" with a child "Body" (and "Body/Arm") and an animator.
struct RiderRig {
    Platform::GameObject* root = nullptr;
    Platform::Transform* body = nullptr;
    Platform::Transform* arm = nullptr;
    Platform::Animator* animator = nullptr;
    EventSink* sink = nullptr;

    explicit RiderRig(Platform::AnimatorControllerPtr controller) {
        using namespace Platform;
        AnimationEvents::Register<EventSink>("OnFlipEnd", &EventSink::OnFlipEnd);
        AnimationEvents::Register<EventSink>("OnStep", &EventSink::OnStep);
        root = GameObject::Create("Rider");
        body = GameObject::Create("Body", root->transform())->transform();
        arm = GameObject::Create("Arm", body)->transform();
        sink = root->AddComponent<EventSink>();
        animator = root->AddComponent<Animator>(std::move(controller));
    }

    bool Is(const char* name, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(name);
    }
};
