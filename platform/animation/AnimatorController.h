#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace Platform {

enum class AnimatorControllerParameterType : uint8_t { Float, Int, Bool, Trigger };
// "float", "int", "bool" or "trigger", as messages write it.
const char* ParameterTypeName(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : uint8_t {
    If,       // bool or trigger set
    IfNot,    // bool clear
    Greater,  // float or int above the threshold
    Less,     // float or int below the threshold
    Equals,   // int equal to the threshold
    NotEqual, // int different from the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    int parameterIndex = -1; // into the controller's parameters
};

struct AnimatorStateTransition {
    std::string destination;
    int destinationState = -1; // index in the layer
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the source state's normalized time reaches
    // exitTime (below 1: that point of every loop; from 1 on: once that time has passed).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Blend duration in seconds, or as a fraction of the source state's length.
    bool hasFixedDuration = true;
    float duration = 0.25f;
    // Normalized time at which the destination starts.
    float offset = 0.0f;
    // Any-state transitions only: may restart the state that is already playing.
    bool canTransitionToSelf = true;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;     // of "State"
    int fullPathHash = 0; // of "Layer.State"
    AnimationClipPtr motion;
    int motionIndex = -1; // into the controller's clips
    float speed = 1.0f;
    // A float parameter that multiplies the speed ("" for none).
    std::string speedParameter;
    int speedParameterIndex = -1;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    // Checked before the current state's own transitions.
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

// The state machines of an animator: parameters and layers of states with transitions.
// Made by AnimatorControllerBuilder; immutable afterwards and shared between animators.
class AnimatorController {
public:
    // The name of layer 0.
    static constexpr std::string_view kBaseLayer = "Base";

    const std::string& name() const { return m_name; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return m_layers; }
    // Every distinct clip of the states (AnimatorState::motionIndex points here).
    const std::vector<AnimationClipPtr>& clips() const { return m_clips; }

    // -1 when absent.
    int FindParameter(int nameHash) const;
    int FindLayer(std::string_view name) const;
    // A state of the layer by the hash of its bare name or of "Layer.State"; -1 when absent.
    int FindState(int layer, int hash) const;

private:
    friend class AnimatorControllerBuilder;
    std::string m_name;
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorControllerLayer> m_layers;
    std::vector<AnimationClipPtr> m_clips;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace Platform
