#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Ease.h"
#include "platform/tween/TweenPlayer.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenTypes.h"

namespace Platform {

class Object;

// The engine module that owns every tween and advances them once per frame (after the
// coroutines and the animators). Tween records are pooled: once the pool has grown to the number
// of tweens alive at once, creating, running and killing tweens allocates nothing apart
// from what the callbacks' captures need.
//
// Game code reaches it through Tween, Sequence, Tweens and TransformTweens; the calls
// below take the TweenId of a handle and do nothing for an id that is no longer alive.
class TweenManager : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;

    ModuleOrder order() const override { return FrameOrder::kTweens; }
    void Tick() override;
    void OnShutdown() override;
    // One pass over the tweens: scaled ones by deltaTime, SetUpdate(true) ones by unscaledDeltaTime.
    void Advance(float deltaTime, float unscaledDeltaTime);

    TweenId CreateValue(detail::AnyAccessor access, const glm::vec4& end, float duration);
    TweenId CreatePunch(detail::AnyAccessor access, const glm::vec4& punch, float duration, int vibrato,
                        float elasticity);
    TweenId CreateSequence();

    bool IsActive(TweenId id) const;
    bool IsPlaying(TweenId id) const;

    void SetEase(TweenId id, EaseType type, float overshootOrAmplitude, float period);
    void SetEase(TweenId id, const AnimationCurve& curve);
    void SetDelay(TweenId id, float delay);
    void SetLoops(TweenId id, int loops, LoopType type);
    void SetSpeedBased(TweenId id, bool speedBased);
    void SetRelative(TweenId id, bool relative);
    void SetUpdate(TweenId id, bool unscaled);
    void SetTarget(TweenId id, Object* target);
    void OnStart(TweenId id, std::function<void()> callback);
    void OnUpdate(TweenId id, std::function<void()> callback);
    void OnComplete(TweenId id, std::function<void()> callback);
    void OnKill(TweenId id, std::function<void()> callback);

    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    void Pause(TweenId id);
    void Play(TweenId id);
    void Restart(TweenId id, bool includeDelay);
    void Goto(TweenId id, float time, bool andPlay);
    float Duration(TweenId id, bool includeLoops) const;
    float Elapsed(TweenId id, bool includeLoops) const;
    int CompletedLoops(TweenId id) const;

    void Insert(TweenId sequence, float atTime, TweenId child);
    void Append(TweenId sequence, TweenId child);
    void Join(TweenId sequence, TweenId child);
    void Prepend(TweenId sequence, TweenId child);
    void AppendInterval(TweenId sequence, float interval);
    void PrependInterval(TweenId sequence, float interval);
    void InsertCallback(TweenId sequence, float atTime, std::function<void()> callback);
    void AppendCallback(TweenId sequence, std::function<void()> callback);

    // Over the top-level tweens with this target; each returns how many it touched.
    int KillTarget(const Object* target, bool complete);
    int CompleteTarget(const Object* target);
    int PauseTarget(const Object* target);
    int PlayTarget(const Object* target);
    bool IsTweening(const Object* target) const;
    int KillAll(bool complete);

    // Top-level tweens alive (sequences count once).
    size_t activeCount() const;
    // Records made so far, free ones included.
    size_t poolSize() const { return m_records.size(); }

private:
    detail::TweenRecord* Lookup(TweenId id);
    const detail::TweenRecord* Lookup(TweenId id) const;
    // A top-level record that can still be changed or controlled.
    detail::TweenRecord* Controllable(TweenId id);
    detail::TweenRecord* BuildableSequence(TweenId id);
    detail::TweenRecord* Attachable(detail::TweenRecord& sequence, TweenId child);
    uint32_t Allocate(detail::TweenKind kind);
    void PlaceItem(detail::TweenRecord& sequence, detail::SequenceItem item);
    void CompleteRecord(detail::TweenRecord& r);
    void KillRecord(detail::TweenRecord& r, bool raiseOnKill);
    void MarkDead(detail::TweenRecord& r);
    void Release(uint32_t index);
    void Compact();
    void Clear();
    template <class F>
    int ForTarget(const Object* target, F&& f);

    std::deque<detail::TweenRecord> m_records;
    detail::TweenPlayer m_player{m_records};
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_active;  // top-level tweens in creation order
    int m_passes = 0;
    static inline uint64_t s_nextSerial = 1;
};

} // namespace Platform
