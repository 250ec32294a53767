#pragma once
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationHash.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorPose.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Component.h"

namespace Platform {

// Plays an AnimatorController on its object: runs each layer's state machine from the
// parameters, samples the states' clips (blending during transitions) onto the object and its
// descendants, and sends the clips' events to the object's components.
//
// Each frame every bound property is written: from the playing states' clips, or with the
// value it had when bound when no playing clip animates it. A transition starts on the first
// update whose parameters satisfy it (a trigger it uses is cleared then) and is not
// interrupted; the source state stays the current one until the blend has run its duration.
// Events fire as a state plays forward through their time, once per loop, after the pose of
// that update is applied.
//
// Animators advance once per frame by the scaled frame time times `speed`, after the
// frame's coroutines and before the tweens and LateUpdate (the AnimatorModule), so LateUpdate
// and the cameras see this frame's pose. A disabled animator, or one on an inactive object,
// stands still. The properties are bound on the first update after a controller is set
// (or after Rebind), so the object's children may be added after the animator.
class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller);
    ~Animator() override;

    static int StringToHash(std::string_view name) { return AnimationHash(name); }

    const AnimatorControllerPtr& runtimeAnimatorController() const { return m_controller; }
    // Sets the controller: parameters at their defaults, each layer at its default state.
    void runtimeAnimatorController(AnimatorControllerPtr value);

    // Multiplies the time every state advances by.
    float speed() const { return m_speed; }
    void speed(float value) { m_speed = value; }
    // When false (the default), enabling the animator again starts it over: parameters at
    // their defaults, layers at their default states. When true it carries on where it was.
    bool keepAnimatorStateOnDisable = false;

    // Parameters, by name or by StringToHash(name). An unknown name, or a parameter of
    // another type, is reported as a warning and changes nothing.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // Whether a trigger is set and not yet used by a transition.
    bool IsTriggerSet(std::string_view name) const;
    int parameterCount() const { return int(m_params.size()); }

    int layerCount() const { return int(m_layers.size()); }
    std::string_view GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    // Layer 0 always weighs 1.
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, int stateHash) const;

    // The state a layer plays; during a transition that is still the source state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a layer is blending into; an invalid snapshot outside transitions.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Progress of the layer's transition in [0, 1]; 0 outside transitions.
    float GetTransitionProgress(int layer) const;

    // Jumps to a state ("State" or "Layer.State") at once, ending any transition. Layer -1:
    // the first layer that has the state. kKeepTime: from the start, or where it is when it is
    // the current state already. An unknown state is reported and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Starts a blend into a state at once; the duration is a fraction of the current state's
    // length (CrossFade) or seconds (CrossFadeInFixedTime). A running transition is completed
    // first.
    // The destination starts at `normalizedTimeOffset` (kKeepTime: 0).
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = kKeepTime);

    // Puts the animated properties back to their bound values, binds again (paths and
    // components are looked up anew) and starts over: parameters at their defaults, layers at
    // their default states.
    void Rebind();

    // Advances by `deltaTime` seconds (times `speed`) and applies the pose. The module calls
    // it each frame; tests and previews may call it directly.
    void Update(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParamValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int current = -1;
        double time = 0.0; // normalized
        bool fresh = true; // entered and not advanced yet: events at its start time fire
        int next = -1;
        double nextTime = 0.0;
        bool nextFresh = true;
        double elapsed = 0.0;
        double duration = 0.0; // seconds; next >= 0 means in transition
        float weight = 1.0f;
    };
    struct PendingEvent {
        const AnimationEvent* event;
        const AnimationClip* clip;
    };

    void ResetRuntime();
    // The parameter's index, or -1 (reported) when it is missing or of another type.
    int Param(int id, std::string_view name, AnimatorControllerParameterType type) const;
    int ResolveState(int stateHash, int& layer, const char* what) const;
    void StartTransition(int layer, int destination, double seconds, double normalizedOffset);

    // Length of one play of a state, at speed 1.
    double ClipLength(const AnimatorState& s) const;
    double StateRate(const AnimatorState& s) const; // normalized time per second
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    // The first transition that fires within [t0, t1] of the current state, and where.
    const AnimatorStateTransition* FindTransition(const AnimatorControllerLayer& layer, const LayerRuntime& rt,
                                                  double t1, double& fireAt) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    // Moves a state on by `seconds`, collecting its clip's events.
    void Advance(const AnimatorState& s, double& time, bool& fresh, double seconds);
    void UpdateLayer(size_t index, double seconds);
    void FinishTransition(LayerRuntime& rt);
    void EvaluatePose();
    void DispatchEvents();
    AnimatorStateInfo Info(int layer, int state, double time) const;

    AnimatorControllerPtr m_controller;
    std::vector<ParamValue> m_params;
    std::vector<LayerRuntime> m_layers;
    detail::AnimatorPose m_pose;
    std::vector<PendingEvent> m_events;
    std::vector<PendingEvent> m_dispatching;
    std::vector<int> m_warnedEvents; // events reported as having no receiver
    float m_speed = 1.0f;
    bool m_inDispatch = false;
    bool m_everEnabled = false;
    bool m_registered = false;
};

} // namespace Platform
