/*
 * Keeps tweens as pooled records and moves them forward once per pass. The Create calls take a
 * record from the free list and stamp it with a fresh serial, and an id finds its record while
 * that serial matches and the record is alive. Advance hands playing top-level records to the
 * player, which computes and writes the values. Killing just marks a record dead: Compact, run at
 * both ends of a pass, returns it to the pool, so references held while a callback runs stay
 * usable. Adding a tween to a sequence sets its parent, and from then on the sequence moves it and
 * releases it.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace Platform {

using detail::NoRecord;
using detail::SequenceItem;
using detail::TweenKind;
using detail::TweenRecord;

namespace {
// Records made with the manager, for the tweens of a busy moment (a row of coins collected,
// a screen sliding in): play seldom has to grow the pool.
constexpr uint32_t kInitialRecords = 64;
} // namespace

TweenManager::TweenManager() {
    m_records.resize(kInitialRecords);
    m_free.reserve(kInitialRecords * 2);
    m_active.reserve(kInitialRecords * 2);
    for (uint32_t i = kInitialRecords; i-- > 0;) m_free.push_back(i); // handed out from 0 up
}

TweenManager::~TweenManager() { Clear(); }

void TweenManager::Tick() { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

// Every object is gone: drop the tweens without callbacks, they would touch dead objects.
void TweenManager::OnShutdown() { Clear(); }

// Serials keep counting across a Clear, so a handle from before it can't match a record made
// afterwards. A second Clear, as when the destructor follows OnShutdown, finds empty lists.
void TweenManager::Clear() {
    for (TweenRecord& r : m_records) r.Reset();
    m_active.clear();
    m_free.clear();
    m_records.clear();
}

// ---- records ----

TweenRecord* TweenManager::Lookup(TweenId id) {
    // Serial 0 stands for no tween. The range check matters after Clear, when old ids still carry
    // an index but the pool is empty.
    if (id.serial == 0 || id.index >= m_records.size()) return nullptr;
    TweenRecord& r = m_records[id.index];
    // A different serial means the slot was reused for another tween; a matching one that isn't
    // alive was killed and waits for Compact.
    return r.serial == id.serial && r.alive ? &r : nullptr;
}

const TweenRecord* TweenManager::Lookup(TweenId id) const { return const_cast<TweenManager*>(this)->Lookup(id); }

// Nested tweens are refused because their sequence sets their position: pausing or killing one
// alone would put it out of step with the timeline.
TweenRecord* TweenManager::Controllable(TweenId id) {
    TweenRecord* r = Lookup(id);
    return r && r->parent == NoRecord ? r : nullptr;
}

uint32_t TweenManager::Allocate(TweenKind kind) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = uint32_t(m_records.size());
        // Growing a deque at its end leaves references to its elements valid. Callers up the stack
        // hold a TweenRecord& while callbacks create tweens, so a vector would not do here.
        m_records.emplace_back();
        // Neither list can outgrow the pool: size them with it, so releasing never allocates.
        if (m_free.capacity() < m_records.size()) {
            m_free.reserve(m_records.size() * 2);
            m_active.reserve(m_records.size() * 2);
        }
    }
    TweenRecord& r = m_records[index];
    r.serial = s_nextSerial++;
    r.alive = true;
    r.kind = kind;
    m_active.push_back(index);
    return index;
}

TweenId TweenManager::CreateValue(detail::AnyAccessor access, const glm::vec4& end, float duration) {
    const uint32_t index = Allocate(TweenKind::Value);
    TweenRecord& r = m_records[index];
    r.access = std::move(access);
    r.end = end;
    // A negative duration becomes 0, which the player treats as instant.
    r.duration = std::max(0.0f, duration);
    return {index, r.serial};
}

TweenId TweenManager::CreatePunch(detail::AnyAccessor access, const glm::vec4& punch, float duration, int vibrato,
                                  float elasticity) {
    const uint32_t index = Allocate(TweenKind::Punch);
    TweenRecord& r = m_records[index];
    r.access = std::move(access);
    // For a punch, end holds the offset at full swing, not a value to arrive at.
    r.end = punch;
    r.duration = std::max(0.0f, duration);
    r.vibrato = std::max(0, vibrato);
    r.elasticity = Mathf::Clamp01(elasticity);
    return {index, r.serial};
}

TweenId TweenManager::CreateSequence() {
    const uint32_t index = Allocate(TweenKind::Sequence);
    TweenRecord& r = m_records[index];
    // Each child applies its own ease, so the sequence's timeline runs evenly unless told
    // otherwise.
    r.ease = EaseType::Linear;
    return {index, r.serial};
}

// Takes the children along, since their handles must go inactive with the sequence. The records
// keep their contents until Release.
void TweenManager::MarkDead(TweenRecord& r) {
    r.alive = false;
    r.playing = false;
    for (const SequenceItem& item : r.items)
        if (item.child != NoRecord) MarkDead(m_records[item.child]);
}

void TweenManager::KillRecord(TweenRecord& r, bool raiseOnKill) {
    if (!r.alive) return;
    // Dead before the callback runs: an onKill that kills the same handle again finds nothing, so
    // it can't recurse.
    MarkDead(r);
    if (raiseOnKill) detail::Invoke(r.onKill);
}

void TweenManager::CompleteRecord(TweenRecord& r) {
    r.delayDone = true;
    if (!r.started) {
        // Completing a tween that hasn't begun still needs its start values, and raises onStart,
        // which may kill it.
        m_player.Startup(r);
        if (!r.alive) return;
    }
    // An endless tween finishes the loop it is in.
    const int lastLoop = r.loops < 0 ? r.loop : std::max(1, r.loops) - 1;
    // With 3 loops the last is index 2, played to its end at 1. False means a callback killed or
    // moved the tween meanwhile, so this completion is abandoned.
    if (!m_player.SetPosition(r, lastLoop, 1.0f, true)) return;
    detail::Invoke(r.onComplete);
    KillRecord(r, true);
}

void TweenManager::Release(uint32_t index) {
    TweenRecord& r = m_records[index];
    // Keeps an index from entering the free list twice, which would give two tweens the same
    // record.
    if (r.serial == 0) return;
    // The children go first, while the item list that names them still exists.
    for (const SequenceItem& item : r.items)
        if (item.child != NoRecord) Release(item.child);
    r.Reset();
    m_free.push_back(index);
}

// Closes the gaps in place, which keeps creation order and allocates nothing. Advance is the one
// caller; elsewhere m_active can grow but isn't compacted, which the other loops over it rely on.
void TweenManager::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < m_active.size(); ++i) {
        const uint32_t index = m_active[i];
        TweenRecord& r = m_records[index];
        if (r.serial == 0) continue;            // released with its sequence
        if (r.parent != NoRecord) continue;     // now owned by a sequence
        if (!r.alive) {
            Release(index);
            continue;
        }
        m_active[kept++] = index;
    }
    m_active.resize(kept);
}

// ---- frame ----

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    // A nested pass would compact the list and reset records the outer loop is still using.
    if (m_passes > 0) return;  // a callback asked for a nested pass
    ++m_passes;
    Compact();
    // Tweens made during the pass wait for the next one.
    const size_t count = m_active.size();
    // Goes by index because a callback that creates a tween may reallocate m_active. The record
    // reference below points into the deque and stays valid.
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = m_records[m_active[i]];
        // Checked at each step, since an earlier callback in this pass may have killed this tween
        // or put it in a sequence.
        if (!r.alive || r.parent != NoRecord) continue;
        if (r.hasTarget && !r.target) {
            // The target was destroyed: drop the tween silently, its callbacks would touch it.
            MarkDead(r);
            continue;
        }
        // True means the end was reached and no callback killed or moved the tween on the way, so
        // it can be completed here.
        if (m_player.Advance(r, r.unscaled ? unscaledDeltaTime : deltaTime)) {
            detail::Invoke(r.onComplete);
            KillRecord(r, true);
        }
    }
    Compact();
    --m_passes;
}

// ---- queries and settings ----

bool TweenManager::IsActive(TweenId id) const { return Lookup(id) != nullptr; }

bool TweenManager::IsPlaying(TweenId id) const {
    const TweenRecord* r = Lookup(id);
    if (!r) return false;
    // A nested tween plays while its sequence does.
    while (r->parent != NoRecord) r = &m_records[r->parent];
    return r->playing;
}

void TweenManager::SetEase(TweenId id, EaseType type, float overshootOrAmplitude, float period) {
    if (TweenRecord* r = Lookup(id)) {
        // Custom makes the player read the record's curve, which this overload doesn't supply, so
        // it falls back to Linear.
        r->ease = type == EaseType::Custom ? EaseType::Linear : type;
        r->overshoot = overshootOrAmplitude;
        r->period = period;
    }
}

void TweenManager::SetEase(TweenId id, const AnimationCurve& curve) {
    if (TweenRecord* r = Lookup(id)) {
        r->curve = curve;
        r->ease = curve.length() > 0 ? EaseType::Custom : EaseType::Linear;
    }
}

void TweenManager::SetDelay(TweenId id, float delay) {
    TweenRecord* r = Lookup(id);
    // The sequence fixed the child's span, delay included, when it was added; a later change would
    // no longer fit its slot. The same holds for SetLoops.
    if (!r || r->started || r->parent != NoRecord) return;
    r->delay = std::max(0.0f, delay);
}

void TweenManager::SetLoops(TweenId id, int loops, LoopType type) {
    TweenRecord* r = Lookup(id);
    if (!r || r->parent != NoRecord) return;
    // Any negative count becomes -1 and 0 becomes 1, so a record plays at least once.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
}

void TweenManager::SetSpeedBased(TweenId id, bool speedBased) {
    TweenRecord* r = Lookup(id);
    // Start resolves the speed into a duration, so later changes are refused. Setting the same
    // state again must also do nothing, or turning it off twice would copy a stale speed over the
    // duration.
    if (!r || r->started || r->kind != TweenKind::Value || r->speedBased == speedBased) return;
    if (r->parent != NoRecord) {
        Log::Warning("Tween: a tween inside a sequence can't be speed-based");
        return;
    }
    // The number given at creation moves between the two fields: a duration of 5 becomes a speed
    // of 5 units per second, and switching back restores 5 seconds.
    r->speedBased = speedBased;
    if (speedBased)
        r->speed = r->duration;
    else
        r->duration = r->speed;
}

void TweenManager::SetRelative(TweenId id, bool relative) {
    TweenRecord* r = Lookup(id);
    // Start folds the offset into the end value, so the flag has no meaning after that.
    if (r && !r->started && r->kind == TweenKind::Value) r->relative = relative;
}

void TweenManager::SetUpdate(TweenId id, bool unscaled) {
    // Advance reads this flag on top-level records; a nested tween follows the clock of its
    // sequence.
    if (TweenRecord* r = Lookup(id)) r->unscaled = unscaled;
}

void TweenManager::SetTarget(TweenId id, Object* target) {
    TweenRecord* r = Lookup(id);
    if (!r) return;
    // Tells a tween that has no target from one whose target was destroyed: in both cases the
    // reference is empty, but the second must be dropped. The raw pointer in targetKey is for
    // comparing, not for access.
    r->hasTarget = target != nullptr;
    r->target = Ref<Object>(target);
    r->targetKey = target;
}

void TweenManager::OnStart(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = Lookup(id)) r->onStart = std::move(callback);
}
void TweenManager::OnUpdate(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = Lookup(id)) r->onUpdate = std::move(callback);
}
void TweenManager::OnComplete(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = Lookup(id)) r->onComplete = std::move(callback);
}
void TweenManager::OnKill(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = Lookup(id)) r->onKill = std::move(callback);
}

// ---- control ----

void TweenManager::Kill(TweenId id, bool complete) {
    TweenRecord* r = Controllable(id);
    if (!r) return;
    if (complete)
        CompleteRecord(*r);
    else
        KillRecord(*r, true);
}

void TweenManager::Complete(TweenId id) {
    if (TweenRecord* r = Controllable(id)) CompleteRecord(*r);
}

void TweenManager::Pause(TweenId id) {
    if (TweenRecord* r = Controllable(id)) r->playing = false;
}

void TweenManager::Play(TweenId id) {
    if (TweenRecord* r = Controllable(id)) r->playing = true;
}

void TweenManager::Restart(TweenId id, bool includeDelay) {
    TweenRecord* r = Controllable(id);
    if (!r) return;
    // Writes the start values back if the tween had started. It stays started, so the values
    // captured the first time are reused and onStart isn't raised again.
    m_player.Rewind(*r);
    r->loop = 0;
    // Rewind returns early for a tween that hasn't started, so the position is reset here as well.
    r->frac = 0.0f;
    r->delayElapsed = 0.0f;
    r->delayDone = !includeDelay || r->delay <= 0.0f;
    r->playing = true;
}

void TweenManager::Goto(TweenId id, float time, bool andPlay) {
    TweenRecord* r = Controllable(id);
    if (!r) return;
    r->delayDone = true;
    r->playing = andPlay;
    if (!r->started) {
        // Must come before the duration is used: a speed-based tween gets its real duration here.
        m_player.Startup(*r);
        if (!r->alive) return;
    }
    time = std::max(0.0f, time);
    // A finite tween of zero duration lands here for any time, so the zero case further down
    // concerns endless tweens.
    if (r->loops >= 0 && time >= detail::TweenPlayer::TotalDuration(*r)) {
        CompleteRecord(*r);
        return;
    }
    int loop = 0;
    float frac = 1.0f;
    if (r->duration > 0.0f) {
        // With a duration of 2, time 5 gives whole 2 and frac 0.5: halfway through the third loop.
        // The cap keeps a huge time within the range of int.
        const float whole = std::floor(time / r->duration);
        loop = int(std::min(whole, 1e9f));
        frac = time / r->duration - whole;
    }
    m_player.SetPosition(*r, loop, frac, false);
}

float TweenManager::Duration(TweenId id, bool includeLoops) const {
    const TweenRecord* r = Lookup(id);
    if (!r) return 0.0f;
    // Infinity for an endless tween when loops are included. A speed-based tween reports its speed
    // number until it starts.
    return includeLoops ? detail::TweenPlayer::TotalDuration(*r) : r->duration;
}

float TweenManager::Elapsed(TweenId id, bool includeLoops) const {
    const TweenRecord* r = Lookup(id);
    if (!r) return 0.0f;
    const float inLoop = r->frac * r->duration;
    // Two finished loops of 1.5 seconds and half of the third give 3 + 0.75 = 3.75. Time spent in
    // the delay isn't counted.
    return includeLoops ? float(r->loop) * r->duration + inLoop : inLoop;
}

int TweenManager::CompletedLoops(TweenId id) const {
    const TweenRecord* r = Lookup(id);
    return r ? r->loop : 0;
}

// ---- sequences ----

TweenRecord* TweenManager::BuildableSequence(TweenId id) {
    TweenRecord* s = Controllable(id);
    if (!s || s->kind != TweenKind::Sequence) return nullptr;
    if (s->started) {
        Log::Warning("Sequence: can't add to a sequence that has started");
        return nullptr;
    }
    return s;
}

TweenRecord* TweenManager::Attachable(TweenRecord& sequence, TweenId child) {
    TweenRecord* c = Controllable(child);
    // Both sides must be top-level and distinct, so sequences form trees without cycles and the
    // recursive walks over children end.
    if (!c || c == &sequence || c->started) {
        Log::Warning("Sequence: only a fresh tween that is in no sequence can be added");
        return nullptr;
    }
    // The span is needed now, but the distance isn't known until the start value is read, so the
    // speed can't be resolved.
    if (c->speedBased) {
        Log::Warning("Sequence: a speed-based tween is added with its speed taken as its duration");
        c->speedBased = false;
        c->duration = c->speed;
    }
    return c;
}

void TweenManager::PlaceItem(TweenRecord& s, SequenceItem item) {
    // After every item that starts at the same time or earlier: ties keep the order of adding.
    const auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                                     [](float t, const SequenceItem& i) { return t < i.start; });
    // Read start and span before the move below. Joining reuses lastInsert; appending starts at
    // duration.
    s.duration = std::max(s.duration, item.start + item.span);
    s.lastInsert = item.start;
    s.items.insert(at, std::move(item));
}

void TweenManager::Insert(TweenId sequence, float atTime, TweenId child) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s) return;
    TweenRecord* c = Attachable(*s, child);
    if (!c) return;
    SequenceItem item;
    item.start = std::max(0.0f, atTime);
    item.span = detail::TweenPlayer::Span(*c);
    item.child = child.index;
    PlaceItem(*s, std::move(item));
    // From here the child's handle can't control it, and the next Compact drops it from the active
    // list.
    c->parent = sequence.index;
    // An endless child can't fit a finite span. Span already counted it as one loop, so the two
    // agree.
    if (c->loops < 0) c->loops = 1;
}

void TweenManager::Append(TweenId sequence, TweenId child) {
    // Append A (1 s), append B (2 s), then join C (0.5 s): A starts at 0, B and C at 1, and the
    // duration is 3.
    if (TweenRecord* s = BuildableSequence(sequence)) Insert(sequence, s->duration, child);
}

void TweenManager::Join(TweenId sequence, TweenId child) {
    if (TweenRecord* s = BuildableSequence(sequence)) Insert(sequence, s->lastInsert, child);
}

void TweenManager::Prepend(TweenId sequence, TweenId child) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s) return;
    // Checked before anything shifts, so a refused child leaves the sequence unchanged. Insert
    // repeats the check, and a speed-based child has been converted by then.
    TweenRecord* c = Attachable(*s, child);
    if (!c) return;
    const float span = detail::TweenPlayer::Span(*c);
    // Prepending 0.5 s moves items at 0 and 1 to 0.5 and 1.5. An equal shift keeps the list
    // sorted, as PlaceItem's search requires.
    for (SequenceItem& item : s->items) item.start += span;
    s->duration += span;
    Insert(sequence, 0.0f, child);
}

void TweenManager::AppendInterval(TweenId sequence, float interval) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s) return;
    // A Join after the interval starts with the gap, an Append after it: from duration 2 with a
    // gap of 1, at 2 and at 3.
    s->lastInsert = s->duration;
    s->duration += std::max(0.0f, interval);
}

void TweenManager::PrependInterval(TweenId sequence, float interval) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s) return;
    interval = std::max(0.0f, interval);
    for (SequenceItem& item : s->items) item.start += interval;
    s->duration += interval;
    s->lastInsert = 0.0f;
}

void TweenManager::InsertCallback(TweenId sequence, float atTime, std::function<void()> callback) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s) return;
    SequenceItem item;
    item.start = std::max(0.0f, atTime);
    item.callback = std::move(callback);
    PlaceItem(*s, std::move(item));
}

void TweenManager::AppendCallback(TweenId sequence, std::function<void()> callback) {
    if (TweenRecord* s = BuildableSequence(sequence)) InsertCallback(sequence, s->duration, std::move(callback));
}

// ---- by target ----

template <class F>
int TweenManager::ForTarget(const Object* target, F&& f) {
    if (!target) return 0;
    int touched = 0;
    const size_t count = m_active.size();  // tweens made by callbacks are left alone
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = m_records[m_active[i]];
        // Tested per step because a callback from one tween may kill another with the same target.
        if (r.alive && r.parent == NoRecord && r.hasTarget && r.targetKey == target) {
            f(r);
            ++touched;
        }
    }
    return touched;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    return ForTarget(target, [&](TweenRecord& r) {
        if (complete)
            CompleteRecord(r);
        else
            KillRecord(r, true);
    });
}

int TweenManager::CompleteTarget(const Object* target) {
    return ForTarget(target, [&](TweenRecord& r) { CompleteRecord(r); });
}

int TweenManager::PauseTarget(const Object* target) {
    return ForTarget(target, [](TweenRecord& r) { r.playing = false; });
}

int TweenManager::PlayTarget(const Object* target) {
    return ForTarget(target, [](TweenRecord& r) { r.playing = true; });
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (uint32_t index : m_active) {
        const TweenRecord& r = m_records[index];
        // Paused tweens don't count; one still waiting out its delay does.
        if (r.alive && r.parent == NoRecord && r.hasTarget && r.targetKey == target && r.playing) return true;
    }
    return false;
}

int TweenManager::KillAll(bool complete) {
    int touched = 0;
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = m_records[m_active[i]];
        if (!r.alive || r.parent != NoRecord) continue;
        ++touched;
        if (complete)
            CompleteRecord(r);
        else
            KillRecord(r, true);
    }
    return touched;
}

// Counts instead of taking the list's size, since killed and newly nested entries stay listed
// until the next Compact.
size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (uint32_t index : m_active) {
        const TweenRecord& r = m_records[index];
        if (r.alive && r.parent == NoRecord) ++n;
    }
    return n;
}

} // namespace Platform
