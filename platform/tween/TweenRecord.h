#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Ease.h"
#include "platform/tween/TweenTypes.h"

// Internal state of the tween manager; game code uses Tween, Sequence and Tweens.
namespace Platform::detail {

template <class T>
struct Accessor {
    using Value = T;
    std::function<T()> get;
    std::function<void(T)> set;
};

using AnyAccessor = std::variant<std::monostate, Accessor<float>, Accessor<glm::vec2>, Accessor<glm::vec3>,
                                 Accessor<glm::vec4>, Accessor<Color>, Accessor<glm::quat>>;

// Every tweened value travels as a vec4 (quaternions as x, y, z, w).
inline glm::vec4 ToVec4(float v) { return {v, 0, 0, 0}; }
inline glm::vec4 ToVec4(const glm::vec2& v) { return {v, 0, 0}; }
inline glm::vec4 ToVec4(const glm::vec3& v) { return {v, 0}; }
inline glm::vec4 ToVec4(const glm::vec4& v) { return v; }
inline glm::vec4 ToVec4(const Color& v) { return v.rgba(); }
inline glm::vec4 ToVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

template <class T>
T FromVec4(const glm::vec4& v);
template <> inline float FromVec4<float>(const glm::vec4& v) { return v.x; }
template <> inline glm::vec2 FromVec4<glm::vec2>(const glm::vec4& v) { return {v.x, v.y}; }
template <> inline glm::vec3 FromVec4<glm::vec3>(const glm::vec4& v) { return {v.x, v.y, v.z}; }
template <> inline glm::vec4 FromVec4<glm::vec4>(const glm::vec4& v) { return v; }
template <> inline Color FromVec4<Color>(const glm::vec4& v) { return Color(v); }
template <> inline glm::quat FromVec4<glm::quat>(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

template <class T>
inline constexpr bool IsTweenable = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                                    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                                    std::is_same_v<T, Color> || std::is_same_v<T, glm::quat>;

enum class TweenKind : uint8_t { Value, Punch, Sequence };
inline constexpr uint32_t NoRecord = 0xFFFFFFFFu;

// One element of a sequence's timeline: a nested tween, or a callback when child is NoRecord.
struct SequenceItem {
    float start = 0.0f;
    float span = 0.0f;
    uint32_t child = NoRecord;
    std::function<void()> callback;
};

struct TweenRecord {
    uint64_t serial = 0;  // 0 while the record is free
    bool alive = false;
    TweenKind kind = TweenKind::Value;
    uint32_t parent = NoRecord;  // the sequence that owns it
    uint32_t epoch = 0;          // bumped by every jump; lets a pass notice a callback moved it

    // Settings.
    float duration = 0.0f, speed = 0.0f, delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    EaseType ease = Ease::Default;
    float overshoot = Ease::DefaultOvershoot, period = 0.0f;
    AnimationCurve curve;  // the ease when `ease` is Custom
    bool speedBased = false, unscaled = false, relative = false, hasTarget = false;
    Ref<Object> target;
    const Object* targetKey = nullptr;

    // Playback: loop index and progress within that loop.
    bool playing = true, started = false, delayDone = false, reachedEnd = false;
    float delayElapsed = 0.0f;
    int loop = 0;
    float frac = 0.0f;
    float childTime = -1.0f;  // last time its sequence put it at

    // Values (punch: `end` holds the punch vector).
    AnyAccessor access;
    glm::vec4 start{0.0f}, end{0.0f}, change{0.0f};
    int vibrato = 10, segments = 2;
    float elasticity = 1.0f;

    // Sequences.
    std::vector<SequenceItem> items;
    float lastInsert = 0.0f;
    float timeline = -1.0f;  // -1: before its start, so callbacks at 0 still fire

    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Back to a blank record, keeping the capacity of its containers.
    void Reset();
};

// Runs a tween callback; an exception is logged instead of escaping the frame.
void Invoke(const std::function<void()>& callback);

} // namespace Platform::detail
