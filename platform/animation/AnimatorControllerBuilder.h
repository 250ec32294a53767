#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

namespace Platform {

// Builds an AnimatorController in code. Layer 0 is AnimatorController::kBaseLayer; states go
// to the layer named last (Layer(...)), the first state of a layer is its default.
//
//   AnimatorControllerBuilder b("Rider");
//   b.Trigger("Flip").Float("RideSpeed", 2.0f);
//   b.State("Ride", ride).SpeedParameter("RideSpeed");
//   b.State("Flip", flip);
//   b.Transition("Ride", "Flip").If("Flip").Duration(0.1f);
//   b.Transition("Flip", "Ride").ExitTime(1.0f).Duration(0.1f);
//   b.AnyState("Crash").If("Crash").Duration(0.0f);
//   AnimatorControllerPtr controller = b.Build();
//
// Build checks every name and condition and throws std::invalid_argument naming the fault.
class AnimatorControllerBuilder {
public:
    class StateBuilder {
    public:
        StateBuilder& Speed(float speed);
        StateBuilder& SpeedParameter(std::string_view floatParameter);
        // Makes it the layer's default state.
        StateBuilder& Default();

    private:
        friend class AnimatorControllerBuilder;
        StateBuilder(AnimatorControllerBuilder& b, size_t layer, size_t state) : m_b(b), m_layer(layer), m_state(state) {}
        AnimatorState& state();
        AnimatorControllerBuilder& m_b;
        size_t m_layer, m_state;
    };

    class TransitionBuilder {
    public:
        TransitionBuilder& If(std::string_view parameter);
        TransitionBuilder& IfNot(std::string_view parameter);
        TransitionBuilder& Greater(std::string_view parameter, float threshold);
        TransitionBuilder& Less(std::string_view parameter, float threshold);
        TransitionBuilder& Equals(std::string_view parameter, int value);
        TransitionBuilder& NotEqual(std::string_view parameter, int value);
        TransitionBuilder& Condition(AnimatorConditionMode mode, std::string_view parameter, float threshold = 0.0f);
        TransitionBuilder& ExitTime(float normalizedTime);
        TransitionBuilder& NoExitTime();
        // Blend length in seconds (the default: 0.25 s).
        TransitionBuilder& Duration(float seconds);
        // Blend length as a fraction of the source state's length.
        TransitionBuilder& NormalizedDuration(float fraction);
        TransitionBuilder& Offset(float normalizedTime);
        TransitionBuilder& CanTransitionToSelf(bool value);

    private:
        friend class AnimatorControllerBuilder;
        TransitionBuilder(AnimatorControllerBuilder& b, size_t index) : m_b(b), m_index(index) {}
        AnimatorStateTransition& transition();
        AnimatorControllerBuilder& m_b;
        size_t m_index;
    };

    explicit AnimatorControllerBuilder(std::string_view name);

    AnimatorControllerBuilder& Trigger(std::string_view name);
    AnimatorControllerBuilder& Bool(std::string_view name, bool value = false);
    AnimatorControllerBuilder& Float(std::string_view name, float value = 0.0f);
    AnimatorControllerBuilder& Int(std::string_view name, int value = 0);

    // Adds a layer (or goes back to one already added); later states and transitions go there.
    AnimatorControllerBuilder& Layer(std::string_view name, float weight = 1.0f);

    // A state of the current layer; `clip` may be empty (the state then lasts one second).
    StateBuilder State(std::string_view name, AnimationClipPtr clip, float speed = 1.0f);
    // Between two states of the current layer, checked in the order added.
    TransitionBuilder Transition(std::string_view from, std::string_view to);
    TransitionBuilder AnyState(std::string_view to);

    // Resolves the names; throws std::invalid_argument on a fault.
    AnimatorControllerPtr Build() const;

private:
    std::shared_ptr<AnimatorController> m_controller;
    size_t m_layer = 0;
    // Transitions wait for Build, so they may name states added after them.
    struct PendingTransition {
        size_t layer;
        bool anyState;
        std::string from;
        AnimatorStateTransition transition;
    };
    std::vector<PendingTransition> m_transitions;
};

} // namespace Platform
