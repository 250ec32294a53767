#pragma once
#include <deque>

#include "platform/tween/TweenRecord.h"

namespace Platform::detail {

// Moves tween records along their timelines: values, punches and sequences with their
// nested tweens and callbacks. Owned by the TweenManager, which keeps the records.
class TweenPlayer {
public:
    explicit TweenPlayer(std::deque<TweenRecord>& records) : m_records(records) {}

    // Reads the start value, works out a speed-based duration, raises OnStart.
    void Startup(TweenRecord& r);
    // Puts r at (loop, frac). With `callbacks`, raises the callbacks passed on the way and
    // OnUpdate. False when a callback killed or moved r meanwhile.
    bool SetPosition(TweenRecord& r, int loop, float frac, bool callbacks);
    // Advances a top-level tween by dt seconds; true when it has just reached its end.
    bool Advance(TweenRecord& r, float dt);
    // Back to the start values, without callbacks.
    void Rewind(TweenRecord& r);

    static float TotalDuration(const TweenRecord& r);
    // The length a tween takes inside a sequence: delay plus its loops (endless counts once).
    static float Span(const TweenRecord& r);

private:
    TweenRecord& At(uint32_t index) { return m_records[index]; }
    float Eased(const TweenRecord& r, float u) const;
    void ApplyValue(TweenRecord& r, int loop, float frac);
    // Sequence timeline position for (loop, frac).
    float Timeline(const TweenRecord& seq, int loop, float frac) const;
    bool MoveSequence(TweenRecord& seq, int loop, float frac, bool callbacks, uint32_t epoch);
    bool MoveTimeline(TweenRecord& seq, float to, bool callbacks, uint32_t epoch);
    void GotoChild(TweenRecord& child, float time, bool forward, bool callbacks);
    void RewindChildren(TweenRecord& seq);

    std::deque<TweenRecord>& m_records;
};

} // namespace Platform::detail
