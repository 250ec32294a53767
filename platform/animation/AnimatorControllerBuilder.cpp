/*
 * Collects parameters, layers, states and transitions, then turns them into a finished controller
 * whose names are resolved to indices in one validating step. The adding calls don't validate, so
 * a mistake surfaces only in Build. States and parameters go straight into a private controller,
 * while transitions wait in a list of their own. The handles returned for chaining hold a
 * reference to the builder plus indices, so the builder must outlive them.
 */
#include "platform/animation/AnimatorControllerBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/AnimationHash.h"

namespace Platform {

namespace {
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;


// Tells whether a condition mode can test a parameter type; Build refuses the pairs that don't
// fit. A trigger can only be tested with If, floats have no equality test, and a mode outside the
// cases fits nothing.
bool ModeFits(Mode mode, Type type) {
    switch (mode) {
    case Mode::If: return type == Type::Bool || type == Type::Trigger;
    case Mode::IfNot: return type == Type::Bool;
    case Mode::Greater:
    case Mode::Less: return type == Type::Float || type == Type::Int;
    case Mode::Equals:
    case Mode::NotEqual: return type == Type::Int;
    }
    return false;
}
} // namespace

// ---- states

AnimatorState& AnimatorControllerBuilder::StateBuilder::state() {
    // Looked up by index on each call, because State may grow the vector and move its elements,
    // which would leave a stored reference dangling. The layer index is the one current when the
    // handle was made, so a later Layer call doesn't redirect it.
    return m_b.m_controller->m_layers[m_layer].states[m_state];
}
AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Speed(float speed) {
    state().speed = speed;
    return *this;
}
// Only the name is kept; Build finds its index and requires a float parameter. An empty name
// counts as having no speed parameter.
AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::SpeedParameter(std::string_view p) {
    state().speedParameter = std::string(p);
    return *this;
}
// A layer starts with index 0 as its default, so this is needed only for a later state; the last
// call in a layer wins.
AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Default() {
    m_b.m_controller->m_layers[m_layer].defaultState = int(m_state);
    return *this;
}

// ---- transitions

AnimatorStateTransition& AnimatorControllerBuilder::TransitionBuilder::transition() {
    return m_b.m_transitions[m_index].transition;
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::Condition(
    AnimatorConditionMode mode, std::string_view parameter, float threshold) {
    // The index stays -1 until Build finds the parameter, so a condition may name a parameter
    // declared afterwards.
    transition().conditions.push_back(AnimatorCondition{mode, std::string(parameter), threshold, -1});
    return *this;
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::If(std::string_view p) {
    return Condition(Mode::If, p);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::IfNot(std::string_view p) {
    return Condition(Mode::IfNot, p);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::Greater(std::string_view p,
                                                                                                  float v) {
    return Condition(Mode::Greater, p, v);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::Less(std::string_view p, float v) {
    return Condition(Mode::Less, p, v);
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::Equals(std::string_view p, int v) {
    return Condition(Mode::Equals, p, float(v));
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::NotEqual(std::string_view p,
                                                                                                   int v) {
    return Condition(Mode::NotEqual, p, float(v));
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::ExitTime(float t) {
    transition().hasExitTime = true;
    transition().exitTime = t;
    return *this;
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::NoExitTime() {
    transition().hasExitTime = false;
    return *this;
}
// Shares the duration field with NormalizedDuration, and the flag tells which unit it holds, so
// the last of the two calls wins.
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::Duration(float seconds) {
    transition().hasFixedDuration = true;
    transition().duration = seconds;
    return *this;
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::NormalizedDuration(float f) {
    transition().hasFixedDuration = false;
    transition().duration = f;
    return *this;
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::Offset(float t) {
    transition().offset = t;
    return *this;
}
AnimatorControllerBuilder::TransitionBuilder& AnimatorControllerBuilder::TransitionBuilder::CanTransitionToSelf(bool v) {
    transition().canTransitionToSelf = v;
    return *this;
}

// ---- controller

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string_view name)
    : m_controller(std::make_shared<AnimatorController>()) {
    m_controller->m_name = std::string(name);
    // The base layer exists from the start and matches the initial current layer 0, so State works
    // before any Layer call. Build refuses a layer without states, so this one needs a state even
    // when other layers are used.
    m_controller->m_layers.push_back(
        AnimatorControllerLayer{std::string(AnimatorController::kBaseLayer), 1.0f, 0, {}, {}});
}

// Fills in the name hash, which the callers below leave at 0, before storing the parameter. A free
// function can't reach the private controller, so the list is passed in. Duplicates are accepted
// here and refused by Build.
static AnimatorControllerBuilder& AddParameter(AnimatorControllerBuilder& b, std::vector<AnimatorControllerParameter>& list,
                                               AnimatorControllerParameter p) {
    p.nameHash = AnimationHash(p.name);
    list.push_back(std::move(p));
    return b;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string_view name) {
    return AddParameter(*this, m_controller->m_parameters, {std::string(name), 0, Type::Trigger, 0.0f, 0, false});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string_view name, bool value) {
    return AddParameter(*this, m_controller->m_parameters, {std::string(name), 0, Type::Bool, 0.0f, 0, value});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string_view name, float value) {
    return AddParameter(*this, m_controller->m_parameters, {std::string(name), 0, Type::Float, value, 0, false});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string_view name, int value) {
    return AddParameter(*this, m_controller->m_parameters, {std::string(name), 0, Type::Int, 0.0f, value, false});
}

// The weight counts only when the layer is new: Layer("Arms", 0.5f) followed by Layer("Arms",
// 1.0f) selects the same layer and keeps 0.5.
AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(std::string_view name, float weight) {
    auto& layers = m_controller->m_layers;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) {
            m_layer = i;
            return *this;
        }
    }
    layers.push_back(AnimatorControllerLayer{std::string(name), weight, 0, {}, {}});
    m_layer = layers.size() - 1;
    return *this;
}

AnimatorControllerBuilder::StateBuilder AnimatorControllerBuilder::State(std::string_view name, AnimationClipPtr clip,
                                                                         float speed) {
    auto& states = m_controller->m_layers[m_layer].states;
    AnimatorState s;
    s.name = std::string(name);
    s.motion = std::move(clip);
    s.speed = speed;
    states.push_back(std::move(s));
    return StateBuilder(*this, m_layer, states.size() - 1);
}

// Records the layer current at the time of the call; both names are looked up in that layer alone,
// even if Layer is called before Build.
AnimatorControllerBuilder::TransitionBuilder AnimatorControllerBuilder::Transition(std::string_view from, std::string_view to) {
    AnimatorStateTransition t;
    t.destination = std::string(to);
    m_transitions.push_back(PendingTransition{m_layer, false, std::string(from), std::move(t)});
    return TransitionBuilder(*this, m_transitions.size() - 1);
}

AnimatorControllerBuilder::TransitionBuilder AnimatorControllerBuilder::AnyState(std::string_view to) {
    AnimatorStateTransition t;
    t.destination = std::string(to);
    m_transitions.push_back(PendingTransition{m_layer, true, {}, std::move(t)});
    return TransitionBuilder(*this, m_transitions.size() - 1);
}

// Works on a copy, so a failed build leaves the builder as it was, and it can build again after
// more additions. Parameters are checked first, then states, then transitions, because the later
// steps look up what the earlier ones settled. The first fault found is thrown.
AnimatorControllerPtr AnimatorControllerBuilder::Build() const {
    auto c = std::make_shared<AnimatorController>(*m_controller);
    const std::string where = "Animator controller '" + c->m_name + "': ";
    // Always throws, so the code after a check may rely on it, for instance by indexing with a
    // lookup result that was tested for being negative.
    auto fail = [&](const std::string& what) { throw std::invalid_argument(where + what); };

    for (size_t i = 0; i < c->m_parameters.size(); ++i) {
        const auto& p = c->m_parameters[i];
        if (p.name.empty()) fail("a parameter has no name");
        for (size_t k = 0; k < i; ++k)
            if (c->m_parameters[k].name == p.name) fail("parameter '" + p.name + "' is declared twice");
    }

    for (auto& layer : c->m_layers) {
        if (layer.states.empty()) fail("layer '" + layer.name + "' has no state");
        for (size_t i = 0; i < layer.states.size(); ++i) {
            AnimatorState& s = layer.states[i];
            if (s.name.empty()) fail("a state of layer '" + layer.name + "' has no name");
            // The full path joins layer and state with a dot, so a dot in a state name could make
            // two paths equal: state "B.C" in layer "A" and state "C" in layer "A.B" would both be
            // "A.B.C".
            if (s.name.find('.') != std::string::npos) fail("state name '" + s.name + "' contains a '.'");
            for (size_t k = 0; k < i; ++k)
                if (layer.states[k].name == s.name)
                    fail("state '" + s.name + "' appears twice in layer '" + layer.name + "'");
            s.nameHash = AnimationHash(s.name);
            s.fullPathHash = AnimationHash(layer.name + "." + s.name);
            if (!s.speedParameter.empty()) {
                s.speedParameterIndex = c->FindParameter(AnimationHash(s.speedParameter));
                if (s.speedParameterIndex < 0 ||
                    c->m_parameters[size_t(s.speedParameterIndex)].type != Type::Float)
                    fail("speed parameter '" + s.speedParameter + "' of state '" + s.name + "' is not a float parameter");
            }
            if (s.motion) {
                auto it = std::find(c->m_clips.begin(), c->m_clips.end(), s.motion);
                // For a clip not yet listed the iterator is at the end, so the distance is the
                // index the push below gives it. States using clips X, Y, X get indices 0, 1, 0,
                // and the list holds two clips.
                s.motionIndex = int(it - c->m_clips.begin());
                if (it == c->m_clips.end()) c->m_clips.push_back(s.motion);
            }
        }
    }

    for (const PendingTransition& pending : m_transitions) {
        AnimatorControllerLayer& layer = c->m_layers[pending.layer];
        AnimatorStateTransition t = pending.transition;
        const std::string label = (pending.anyState ? std::string("Any State") : pending.from) + " -> " + t.destination;
        t.destinationState = c->FindState(int(pending.layer), AnimationHash(t.destination));
        // The lookup goes by hash, so the name is compared as well; a hit on a state with another
        // name is treated as not found.
        if (t.destinationState < 0 || layer.states[size_t(t.destinationState)].name != t.destination)
            fail("transition " + label + ": no state '" + t.destination + "' in layer '" + layer.name + "'");
        if (t.duration < 0.0f) fail("transition " + label + " has a negative duration");
        if (!t.hasExitTime && t.conditions.empty())
            fail("transition " + label + " has neither conditions nor an exit time");
        for (AnimatorCondition& cond : t.conditions) {
            cond.parameterIndex = c->FindParameter(AnimationHash(cond.parameter));
            if (cond.parameterIndex < 0) fail("transition " + label + ": no parameter '" + cond.parameter + "'");
            const Type type = c->m_parameters[size_t(cond.parameterIndex)].type;
            if (!ModeFits(cond.mode, type))
                fail("transition " + label + ": the condition on '" + cond.parameter + "' doesn't fit a " +
                     ParameterTypeName(type) + " parameter");
        }
        if (pending.anyState) {
            layer.anyStateTransitions.push_back(std::move(t));
            continue;
        }
        const int from = c->FindState(int(pending.layer), AnimationHash(pending.from));
        if (from < 0 || layer.states[size_t(from)].name != pending.from)
            fail("transition " + label + ": no state '" + pending.from + "' in layer '" + layer.name + "'");
        layer.states[size_t(from)].transitions.push_back(std::move(t));
    }
    return c;
}

} // namespace Platform
