/*
 * Runs a controller's layers as state machines and turns the result into a pose and a list of
 * events. Each update moves the layers by the scaled time, taking at most one transition per
 * layer, then samples and mixes the playing clips, writes the pose and sends the collected events.
 * Parameter and layer runtimes are arrays parallel to the controller's, so they are rebuilt
 * together when it is replaced. State times are normalized, where 1 is one play of the clip, while
 * blends are timed in seconds. Play and CrossFade edit the layer runtime directly, and the next
 * update carries on from there.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimatorModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Transitions end once their time is within this of the duration (frame times don't add up exactly).
constexpr double kTimeSlack = 1e-6;
// Caps the loops Advance scans: the last one and up to 64 before it. Events of earlier loops in
// the same step are dropped.
constexpr int kMaxLoopsPerStep = 64; // events of very short looping clips over a long step

} // namespace

Animator::Animator(AnimatorControllerPtr controller) { runtimeAnimatorController(std::move(controller)); }

Animator::~Animator() {
    // Still set only when OnDisable has not run since the last OnEnable. The module would
    // otherwise keep a pointer to a destroyed animator.
    if (m_registered)
        if (auto* module = Engine::FindModule<AnimatorModule>()) module->Remove(this);
}

void Animator::OnEnable() {
    // The first enable skips the reset, so parameters set and states chosen before it survive.
    if (m_everEnabled && !keepAnimatorStateOnDisable) ResetRuntime();
    m_everEnabled = true;
    Engine::Current().GetModule<AnimatorModule>().Add(this);
    m_registered = true;
}

void Animator::OnDisable() {
    if (!m_registered) return;
    if (auto* module = Engine::FindModule<AnimatorModule>()) module->Remove(this);
    m_registered = false;
}

// The old properties are restored while the pose is still bound, before the binding is dropped.
// Binding to the new controller is left to the next Update.
void Animator::runtimeAnimatorController(AnimatorControllerPtr value) {
    if (m_pose.bound()) m_pose.Restore();
    m_pose.Clear();
    m_controller = std::move(value);
    ResetRuntime();
}

void Animator::ResetRuntime() {
    // Pending events point into the old controller's clips, so they must go before anything can
    // dispatch them.
    m_events.clear();
    if (!m_controller) {
        m_params.clear();
        m_layers.clear();
        return;
    }
    const auto& params = m_controller->parameters();
    m_params.assign(params.size(), ParamValue{});
    for (size_t i = 0; i < params.size(); ++i) {
        m_params[i].f = params[i].defaultFloat;
        m_params[i].i = params[i].defaultInt;
        m_params[i].b = params[i].defaultBool;
    }
    // Rebuilding the layers also ends running blends and discards weights given through
    // SetLayerWeight.
    const auto& layers = m_controller->layers();
    m_layers.assign(layers.size(), LayerRuntime{});
    for (size_t i = 0; i < layers.size(); ++i) {
        LayerRuntime& rt = m_layers[i];
        // An out-of-range default is pulled to the nearest state: 5 in a layer of three states
        // becomes 2. A layer without states gets -1, which UpdateLayer and EvaluatePose skip;
        // testing for empty first also keeps the clamp's upper bound from falling below 0.
        rt.current = layers[i].states.empty() ? -1 : std::clamp(layers[i].defaultState, 0, int(layers[i].states.size()) - 1);
        rt.weight = i == 0 ? 1.0f : layers[i].defaultWeight;
    }
}

// Unlike setting a controller, this binds right away when there is an object; otherwise Update
// binds later. The restore comes first so that the new binding starts from the original values and
// not from an animated pose.
void Animator::Rebind() {
    if (m_pose.bound()) m_pose.Restore();
    m_pose.Clear();
    ResetRuntime();
    if (m_controller && gameObject()) m_pose.Bind(*gameObject(), *m_controller);
}

// ---- parameters

int Animator::Param(int id, std::string_view name, Type type) const {
    // Written as 'Speed' when the caller gave a name, or as #123 when it gave only an id.
    auto label = [&] {
        std::string text(name.empty() ? "#" : "'");
        text.append(name.empty() ? std::to_string(id) : std::string(name));
        if (!name.empty()) text.push_back('\'');
        return text;
    };
    const std::string who = gameObject() ? gameObject()->name() : std::string("?");
    if (!m_controller) {
        Log::Warning("Animator on '" + who + "' has no controller (parameter " + label() + ")");
        return -1;
    }
    const int index = m_controller->FindParameter(id);
    if (index < 0) {
        Log::Warning("Animator on '" + who + "': parameter " + label() + " does not exist");
        return -1;
    }
    const Type actual = m_controller->parameters()[size_t(index)].type;
    if (actual != type) {
        Log::Warning("Animator on '" + who + "': parameter " + label() + " is a " + ParameterTypeName(actual) + ", not a " +
                     ParameterTypeName(type));
        return -1;
    }
    // Valid for m_params too, since ResetRuntime sizes it from the same parameter list. The
    // setters and getters below rely on this and treat -1 as "do nothing" or as a zero or false
    // result.
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Param(StringToHash(name), name, Type::Trigger); i >= 0) m_params[size_t(i)].b = true;
}
void Animator::SetTrigger(int id) {
    if (const int i = Param(id, {}, Type::Trigger); i >= 0) m_params[size_t(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Param(StringToHash(name), name, Type::Trigger); i >= 0) m_params[size_t(i)].b = false;
}
void Animator::ResetTrigger(int id) {
    if (const int i = Param(id, {}, Type::Trigger); i >= 0) m_params[size_t(i)].b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Param(StringToHash(name), name, Type::Bool); i >= 0) m_params[size_t(i)].b = value;
}
void Animator::SetBool(int id, bool value) {
    if (const int i = Param(id, {}, Type::Bool); i >= 0) m_params[size_t(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Param(StringToHash(name), name, Type::Bool);
    return i >= 0 && m_params[size_t(i)].b;
}
bool Animator::GetBool(int id) const {
    const int i = Param(id, {}, Type::Bool);
    return i >= 0 && m_params[size_t(i)].b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Param(StringToHash(name), name, Type::Float); i >= 0) m_params[size_t(i)].f = value;
}
void Animator::SetFloat(int id, float value) {
    if (const int i = Param(id, {}, Type::Float); i >= 0) m_params[size_t(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(StringToHash(name), name, Type::Float);
    return i >= 0 ? m_params[size_t(i)].f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const int i = Param(id, {}, Type::Float);
    return i >= 0 ? m_params[size_t(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Param(StringToHash(name), name, Type::Int); i >= 0) m_params[size_t(i)].i = value;
}
void Animator::SetInteger(int id, int value) {
    if (const int i = Param(id, {}, Type::Int); i >= 0) m_params[size_t(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Param(StringToHash(name), name, Type::Int);
    return i >= 0 ? m_params[size_t(i)].i : 0;
}
int Animator::GetInteger(int id) const {
    const int i = Param(id, {}, Type::Int);
    return i >= 0 ? m_params[size_t(i)].i : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = Param(StringToHash(name), name, Type::Trigger);
    return i >= 0 && m_params[size_t(i)].b;
}

// ---- layers and states

std::string_view Animator::GetLayerName(int layer) const {
    if (!m_controller || layer < 0 || size_t(layer) >= m_controller->layers().size()) return {};
    return m_controller->layers()[size_t(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const { return m_controller ? m_controller->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && size_t(layer) < m_layers.size() ? m_layers[size_t(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused silently, as is an index out of range.
    if (layer > 0 && size_t(layer) < m_layers.size()) m_layers[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, int stateHash) const {
    return m_controller && m_controller->FindState(layer, stateHash) >= 0;
}

// A state with no clip, or with one of zero length, counts as one second long. That keeps the
// divisions by this length finite and lets an empty state still reach its exit times.
double Animator::ClipLength(const AnimatorState& s) const {
    const float length = s.motion ? s.motion->length() : 0.0f;
    return length > 0.0f ? double(length) : 1.0;
}

// A clip of 4 s at speed 2 gives 0.5, half a play per second. The multiplier is read from the
// parameter on each call, so a changed value counts from the next step; a negative product plays
// backwards.
double Animator::StateRate(const AnimatorState& s) const {
    double speed = s.speed;
    if (s.speedParameterIndex >= 0) speed *= m_params[size_t(s.speedParameterIndex)].f;
    return speed / ClipLength(s);
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    AnimatorStateInfo info;
    if (!m_controller || state < 0) return info;
    const AnimatorState& s = m_controller->layers()[size_t(layer)].states[size_t(state)];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.nameHash;
    // Not wrapped: 2.25 means a quarter into the third play.
    info.normalizedTime = float(time);
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameterIndex >= 0 ? m_params[size_t(s.speedParameterIndex)].f : 1.0f;
    const double rate = std::abs(double(info.speed) * info.speedMultiplier);
    // Playing time at the effective speed: a 3 s clip at speed 1.5 reports 2 s. A stopped state
    // reports the plain clip length instead of dividing by zero.
    info.length = float(rate > 0.0 ? ClipLength(s) / rate : ClipLength(s));
    info.loop = s.motion && s.motion->loop();
    info.valid = true;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || size_t(layer) >= m_layers.size()) return {};
    const LayerRuntime& rt = m_layers[size_t(layer)];
    return Info(layer, rt.current, rt.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || size_t(layer) >= m_layers.size()) return {};
    const LayerRuntime& rt = m_layers[size_t(layer)];
    return rt.next >= 0 ? Info(layer, rt.next, rt.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && size_t(layer) < m_layers.size() && m_layers[size_t(layer)].next >= 0;
}

float Animator::GetTransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0.0f;
    const LayerRuntime& rt = m_layers[size_t(layer)];
    // The duration is above zero here, because StartTransition sets a next state only for a
    // positive one.
    return float(std::clamp(rt.elapsed / rt.duration, 0.0, 1.0));
}

// The layer is both input and output: a negative value searches from layer 0 up and is replaced by
// the layer found, while any other value limits the search to that layer. On success the index
// also fits m_layers; on failure the layer is left as it was.
int Animator::ResolveState(int stateHash, int& layer, const char* what) const {
    if (m_controller) {
        const int count = int(m_controller->layers().size());
        for (int l = layer < 0 ? 0 : layer; l < count; ++l) {
            if (const int s = m_controller->FindState(l, stateHash); s >= 0) {
                layer = l;
                return s;
            }
            if (layer >= 0) break;
        }
    }
    Log::Warning(std::string("Animator.") + what + " on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                 "': no such state (#" + std::to_string(stateHash) + ")" +
                 (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    const int state = ResolveState(stateHash, layer, "Play");
    if (state < 0) return;
    LayerRuntime& rt = m_layers[size_t(layer)];
    const bool same = rt.current == state && rt.next < 0;
    // The sentinel is negative infinity, which compares equal to itself, so an exact test works.
    // During a blend the shortcut does not apply: playing the source state then ends the blend and
    // restarts that state at 0.
    if (normalizedTime == kKeepTime && same) return;
    rt.current = state;
    rt.time = normalizedTime == kKeepTime ? 0.0 : double(normalizedTime);
    // Lets events lying exactly on the start time fire, even when the state was already playing.
    rt.fresh = true;
    rt.next = -1;
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float offset) {
    const int state = ResolveState(StringToHash(stateName), layer, "CrossFade");
    if (state < 0) return;
    LayerRuntime& rt = m_layers[size_t(layer)];
    // The running blend's destination becomes the current state first, so the fraction below is
    // measured against that state's length.
    if (rt.next >= 0) FinishTransition(rt);
    const double rate = std::abs(StateRate(m_controller->layers()[size_t(layer)].states[size_t(rt.current)]));
    // With a 2 s clip at speed 1 the rate is 0.5, so a fraction of 0.25 lasts 0.5 s. A stopped
    // state has no playing time to take a fraction of, and gives an instant switch.
    const double seconds = rate > 0.0 ? normalizedDuration / rate : 0.0;
    StartTransition(layer, state, seconds, offset == kKeepTime ? 0.0 : double(offset));
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float offset) {
    const int state = ResolveState(StringToHash(stateName), layer, "CrossFadeInFixedTime");
    if (state < 0) return;
    LayerRuntime& rt = m_layers[size_t(layer)];
    if (rt.next >= 0) FinishTransition(rt);
    StartTransition(layer, state, seconds, offset == kKeepTime ? 0.0 : double(offset));
}

// ---- the state machine

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // All conditions must hold, and an empty list holds at once. Each parameterIndex must already
    // be a valid index into the parameters, as it is used unchecked.
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue& p = m_params[size_t(c.parameterIndex)];
        const bool isInt = m_controller->parameters()[size_t(c.parameterIndex)].type == Type::Int;
        const float value = isInt ? float(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
        case Mode::If: ok = p.b; break;
        case Mode::IfNot: ok = !p.b; break;
        case Mode::Greater: ok = value > c.threshold; break;
        case Mode::Less: ok = value < c.threshold; break;
        // The threshold is cut to a whole number, so 2.9 compares as 2.
        case Mode::Equals: ok = p.i == int(c.threshold); break;
        case Mode::NotEqual: ok = p.i != int(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Searches the step from the current time t0 to t1. The order of the lists is the priority: the
// first transition that fires wins, even if a later one would fire at an earlier point. fireAt is
// meaningful only when the result is not null.
const AnimatorStateTransition* Animator::FindTransition(const AnimatorControllerLayer& layer, const LayerRuntime& rt,
                                                        double t1, double& fireAt) const {
    const double t0 = rt.time;
    auto fires = [&](const AnimatorStateTransition& t) {
        if (!ConditionsHold(t)) return false;
        if (!t.hasExitTime) {
            fireAt = t0;
            return true;
        }
        if (t1 < t0) return false; // playing backwards: exit times don't apply
        const double e = t.exitTime;
        if (e >= 1.0) {
            // From 1 on the exit time is a single threshold, not a point of each loop. If it
            // passed earlier while the conditions failed, the transition fires at t0 as soon as
            // they hold.
            if (t1 < e) return false;
            fireAt = std::max(t0, e);
            return true;
        }
        // Below 1: that point of each loop; one already passed waits for the next loop.
        double point = std::max(0.0, std::floor(t0 - e)) + e;
        // With exit time 0.75 and a step from 0.9 to 1.8, the point starts at 0.75, has passed,
        // and moves to 1.75, which fires. A point exactly at t0 belonged to the previous step,
        // unless the state was just entered.
        if (point < t0 || (point == t0 && !rt.fresh)) point += 1.0;
        if (point > t1) return false;
        fireAt = point;
        return true;
    };
    for (const AnimatorStateTransition& t : layer.anyStateTransitions) {
        if (t.destinationState == rt.current && !t.canTransitionToSelf) continue;
        if (fires(t)) return &t;
    }
    for (const AnimatorStateTransition& t : layer.states[size_t(rt.current)].transitions)
        if (fires(t)) return &t;
    return nullptr;
}

// Parameters are shared and layers update in index order, so a trigger used here is already clear
// when higher layers look at it in the same update.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (m_controller->parameters()[size_t(c.parameterIndex)].type == Type::Trigger) m_params[size_t(c.parameterIndex)].b = false;
}

void Animator::StartTransition(int layer, int destination, double seconds, double offset) {
    LayerRuntime& rt = m_layers[size_t(layer)];
    // Switching at once keeps the rule that a layer with a next state has a positive duration, by
    // which the blend progress is divided.
    if (seconds <= 0.0) {
        rt.current = destination;
        rt.time = offset;
        rt.fresh = true;
        rt.next = -1;
        return;
    }
    rt.next = destination;
    rt.nextTime = offset;
    rt.nextFresh = true;
    rt.elapsed = 0.0;
    rt.duration = seconds;
}

// The destination's time and fresh flag move over with it, so it neither jumps nor repeats its
// starting events.
void Animator::FinishTransition(LayerRuntime& rt) {
    rt.current = rt.next;
    rt.time = rt.nextTime;
    rt.fresh = rt.nextFresh;
    rt.next = -1;
}

void Animator::Advance(const AnimatorState& s, double& time, bool& fresh, double seconds) {
    const double t0 = time;
    const double t1 = t0 + StateRate(s) * seconds;
    time = t1;
    const bool wasFresh = fresh;
    fresh = false;
    // Time and the fresh flag are already updated, so these exits skip only the events. Backward
    // play collects none, and a step that goes nowhere collects some only for a state just
    // entered.
    if (!s.motion || s.motion->events().empty() || t1 < t0 || (t1 == t0 && !wasFresh)) return;
    const AnimationClip& clip = *s.motion;
    const double length = ClipLength(s);
    const double s0 = t0 * length, s1 = t1 * length;
    // The end is included and the start is not, so an event on the border of two steps fires once.
    // A fresh state includes its start, as no earlier step covered it.
    auto inRange = [&](double at) { return (wasFresh ? at >= s0 : at > s0) && at <= s1; };
    if (!clip.loop()) {
        for (const AnimationEvent& e : clip.events())
            if (inRange(e.time)) m_events.push_back(PendingEvent{&e, &clip});
        return;
    }
    const double lastLoop = std::floor(s1 / length);
    // For a looping 2 s clip moving from 1.8 s to 2.2 s, loop 0 yields an event at 1.9 and loop 1
    // yields one at 0.1 as 2.1. The scan begins a loop early because an event at the clip's very
    // end falls on the next loop's start; inRange rejects the rest.
    const double firstLoop = std::max(std::floor(s0 / length) - 1.0, lastLoop - kMaxLoopsPerStep);
    for (double k = firstLoop; k <= lastLoop; k += 1.0)
        for (const AnimationEvent& e : clip.events())
            if (inRange(k * length + e.time)) m_events.push_back(PendingEvent{&e, &clip});
}

void Animator::UpdateLayer(size_t index, double seconds) {
    LayerRuntime& rt = m_layers[index];
    if (rt.current < 0) return;
    const AnimatorControllerLayer& layer = m_controller->layers()[index];

    // Transitions are looked for only outside a blend, so a trigger set during one stays set until
    // a later update.
    if (rt.next < 0) {
        const AnimatorState& current = layer.states[size_t(rt.current)];
        const double rate = StateRate(current);
        double fireAt = 0.0;
        const AnimatorStateTransition* t = FindTransition(layer, rt, rt.time + rate * seconds, fireAt);
        if (!t) {
            Advance(current, rt.time, rt.fresh, seconds);
            return;
        }
        // Seconds the old state plays before the transition. At rate 0.5 and time 0.7, an exit at
        // 0.75 comes after 0.1 s; of a 0.2 s step, the other 0.1 s goes to the blend or the new
        // state.
        const double before = rate != 0.0 ? std::clamp((fireAt - rt.time) / rate, 0.0, seconds) : 0.0;
        // The old state must advance before StartTransition, which may replace the current state;
        // its events up to the switch would otherwise be lost.
        Advance(current, rt.time, rt.fresh, before);
        ConsumeTriggers(*t);
        const double duration = t->hasFixedDuration ? double(t->duration)
                                                    : double(t->duration) * (rate != 0.0 ? 1.0 / std::abs(rate) : ClipLength(current));
        StartTransition(int(index), t->destinationState, duration, t->offset);
        seconds -= before;
        if (rt.next < 0) { // an instant switch: the new state takes the rest of the step
            Advance(layer.states[size_t(rt.current)], rt.time, rt.fresh, seconds);
            return;
        }
    }

    // Both states play on during the blend, so events of the source are collected as well as those
    // of the destination.
    Advance(layer.states[size_t(rt.current)], rt.time, rt.fresh, seconds);
    Advance(layer.states[size_t(rt.next)], rt.nextTime, rt.nextFresh, seconds);
    rt.elapsed += seconds;
    // Overshoot needs no correction, since the destination has already advanced by the whole step.
    if (rt.elapsed >= rt.duration - kTimeSlack) FinishTransition(rt);
}

// ---- the frame

static float ClipSeconds(const AnimatorState& s, double normalizedTime) {
    if (!s.motion) return 0.0f;
    const double length = s.motion->length();
    double t = normalizedTime;
    // Taking off the floor wraps negative times too: -0.25 becomes 0.75. A clip that does not loop
    // holds its first or last moment instead.
    if (s.motion->loop())
        t -= std::floor(t);
    else
        t = std::clamp(t, 0.0, 1.0);
    return float(t * length);
}

void Animator::EvaluatePose() {
    m_pose.Begin();
    const auto& layers = m_controller->layers();
    for (size_t i = 0; i < m_layers.size(); ++i) {
        const LayerRuntime& rt = m_layers[i];
        const float weight = i == 0 ? 1.0f : rt.weight;
        // Layers with no weight are not sampled, but their state machines still run and their
        // events still fire.
        if (rt.current < 0 || weight <= 0.0f) continue;
        const AnimatorState& current = layers[i].states[size_t(rt.current)];
        // Slot 0 takes the current state and slot 1 the next one; Mix then combines them for this
        // layer before the slots are used again.
        m_pose.Sample(0, current.motionIndex, ClipSeconds(current, rt.time));
        const bool blending = rt.next >= 0;
        float blend = 0.0f;
        if (blending) {
            const AnimatorState& next = layers[i].states[size_t(rt.next)];
            m_pose.Sample(1, next.motionIndex, ClipSeconds(next, rt.nextTime));
            blend = float(std::clamp(rt.elapsed / rt.duration, 0.0, 1.0));
        }
        m_pose.Mix(blending, blend, weight);
    }
}

void Animator::DispatchEvents() {
    // A receiver may call Update on this animator. The nested call leaves its events in m_events
    // for a later dispatch, so the list being walked is not disturbed.
    if (m_events.empty() || m_inDispatch) return;
    const AnimatorControllerPtr keep = m_controller; // the clips outlive a method that swaps controllers
    // m_dispatching is empty at this point, so m_events is too after the swap. A receiver that
    // resets the animator clears only m_events, not the list in use.
    std::swap(m_events, m_dispatching);
    m_inDispatch = true;
    for (const PendingEvent& p : m_dispatching) {
        GameObject* go = gameObject();
        // Tested before each event because the previous receiver may have disabled or removed the
        // object. The events left over are then dropped.
        if (!go || !IsAlive() || !isActiveAndEnabled()) break;
        if (AnimationEvents::Send(*go, *p.event) == 0 &&
            std::find(m_warnedEvents.begin(), m_warnedEvents.end(), p.event->functionHash) == m_warnedEvents.end()) {
            // Remembered by function for the life of the animator, so a looping clip does not
            // repeat the warning; resets do not clear it.
            m_warnedEvents.push_back(p.event->functionHash);
            Log::Warning("Animator on '" + go->name() + "': event '" + p.event->functionName + "' of clip '" +
                         p.clip->name() + "' has no receiver");
        }
    }
    m_dispatching.clear();
    m_inDispatch = false;
}

void Animator::Update(float deltaTime) {
    if (!m_controller || m_layers.empty() || !gameObject()) return;
    if (!m_pose.bound()) m_pose.Bind(*gameObject(), *m_controller);
    const double seconds = double(deltaTime) * double(m_speed);
    // All layers move before any is sampled. Events come last because their receivers may swap the
    // controller or rebind, which would rebuild the layers during the loop.
    for (size_t i = 0; i < m_layers.size(); ++i) UpdateLayer(i, seconds);
    EvaluatePose();
    m_pose.Apply();
    DispatchEvents();
}

} // namespace Platform
