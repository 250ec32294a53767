/*
 * Turns elapsed time into a loop index and a fraction of that loop, then writes the matching
 * value. Startup must run first, as it captures the start value that the later steps build on.
 * SetPosition is the common step: it applies a value or punch directly, or moves a sequence's
 * timeline, which positions each child through GotoChild and so through SetPosition again.
 * Callbacks may kill or move the tween being played, so each move raises the record's epoch, and
 * code resuming after a callback gives up if the epoch has changed.
 */
#include "platform/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace Platform::detail {

namespace {
bool TargetGone(const TweenRecord& r) { return r.hasTarget && !r.target; }

// Offset of a punch at eased progress e: swings that shrink to nothing, alternating between
// the punch direction and the opposite side scaled by elasticity; 0 at both ends.
glm::vec4 PunchOffset(const TweenRecord& r, float e) {
    // Startup makes this at least 2, so the division by n - 1 below is defined.
    const int n = r.segments;
    const float x = Mathf::Clamp01(e) * float(n);
    // At e = 1, x equals n; the clamp keeps the last segment, with s = 1.
    const int i = std::min(int(x), n - 1);
    const float s = x - float(i);
    const auto swing = [&](int k) -> float {
        if (k <= 0 || k >= n) return 0.0f;
        // With 5 segments the peaks shrink as 1, 0.75, 0.5, 0.25; at elasticity 0.5 the signed
        // swings are 1, -0.375, 0.5, -0.125.
        const float amplitude = float(n - k) / float(n - 1);
        return (k & 1) ? amplitude : -amplitude * r.elasticity;
    };
    const float smooth = (1.0f - std::cos(Mathf::PI * s)) * 0.5f;
    const float w0 = swing(i), w1 = swing(i + 1);
    return r.end * (w0 + (w1 - w0) * smooth);
}
} // namespace

float TweenPlayer::TotalDuration(const TweenRecord& r) {
    if (r.loops < 0) return std::numeric_limits<float>::infinity();
    return r.duration * float(r.loops);
}

// The room a child takes in a sequence: a delay of 0.5 and 3 loops of 1 second give 3.5. Endless
// counts as one loop.
float TweenPlayer::Span(const TweenRecord& r) { return r.delay + r.duration * float(std::max(1, r.loops)); }

float TweenPlayer::Eased(const TweenRecord& r, float u) const {
    if (r.ease == EaseType::Custom) return Ease::Evaluate(r.curve, u);
    return Ease::Evaluate(r.ease, u, r.overshoot, r.period);
}

void TweenPlayer::Startup(TweenRecord& r) {
    if (r.started) return;
    // Set before onStart runs, so a callback that comes back here through Goto doesn't capture the
    // start value twice. Callers check alive afterwards.
    r.started = true;
    if (r.kind != TweenKind::Sequence && !TargetGone(r)) {
        const bool isQuat = std::holds_alternative<Accessor<glm::quat>>(r.access);
        std::visit(
            [&](auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (!std::is_same_v<A, std::monostate>)
                    if (a.get) r.start = ToVec4(a.get());
            },
            r.access);
        if (r.kind == TweenKind::Value) {
            // Start 2 with a relative end of 3 becomes end 5. For rotations the turn is multiplied
            // onto the start instead.
            if (r.relative)
                r.end = isQuat ? ToVec4(FromVec4<glm::quat>(r.start) * FromVec4<glm::quat>(r.end)) : r.start + r.end;
            r.change = r.end - r.start;
            if (r.speedBased && r.parent == NoRecord) {
                float distance;
                if (isQuat) {
                    // A quaternion and its negative are the same rotation, hence the absolute
                    // value. A 90 degree turn has cosine 0.7071, acos gives 45, doubled 90; at 180
                    // degrees per second that takes 0.5 s. The min keeps rounding from pushing
                    // acos out of its domain.
                    const float cosine = std::fabs(glm::dot(r.start, r.end));
                    distance = 2.0f * std::acos(std::min(1.0f, cosine)) * Mathf::Rad2Deg;
                } else {
                    distance = glm::length(r.change);  // unused channels stay 0
                }
                r.duration = r.speed > 0.0f ? distance / r.speed : 0.0f;
            }
        } else {
            // Vibrato 10 over 0.5 s gives 5 segments.
            r.segments = std::max(2, int(float(r.vibrato) * r.duration));
        }
    }
    Invoke(r.onStart);
}

void TweenPlayer::ApplyValue(TweenRecord& r, int loop, float frac) {
    if (TargetGone(r)) return;
    float u = frac;
    // Odd loops run backwards: loop 1 at 0.25 shows the value for 0.75.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) u = 1.0f - u;
    const float e = Eased(r, u);
    std::visit(
        [&](auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (!std::is_same_v<A, std::monostate>) {
                using T = typename A::Value;
                if (!a.set) return;
                if (r.kind == TweenKind::Punch) {
                    const glm::vec4 offset = PunchOffset(r, e);
                    if constexpr (std::is_same_v<T, glm::quat>)
                        a.set(FromVec4<glm::quat>(r.start) * Transform::FromEuler(glm::vec3(offset)));
                    else
                        a.set(FromVec4<T>(r.start + offset));
                } else if constexpr (std::is_same_v<T, glm::quat>) {
                    a.set(glm::slerp(FromVec4<glm::quat>(r.start), FromVec4<glm::quat>(r.end), e));
                } else {
                    glm::vec4 base = r.start;
                    // Each loop starts where the last one ended: start 0, change 10, loop 2 at
                    // half way gives 25.
                    if (r.loopType == LoopType::Incremental) base += r.change * float(loop);
                    a.set(FromVec4<T>(base + r.change * e));
                }
            }
        },
        r.access);
}

bool TweenPlayer::SetPosition(TweenRecord& r, int loop, float frac, bool callbacks) {
    // Marks this move as the latest. If onUpdate moves the tween again, the epoch differs and
    // false tells the caller not to act on the old position.
    const uint32_t epoch = ++r.epoch;
    if (r.kind == TweenKind::Sequence) {
        if (!MoveSequence(r, loop, frac, callbacks, epoch)) return false;
    } else {
        ApplyValue(r, loop, frac);
        r.loop = loop;
        r.frac = frac;
    }
    if (callbacks && r.onUpdate) {
        Invoke(r.onUpdate);
        if (!r.alive || r.epoch != epoch) return false;
    }
    return true;
}

bool TweenPlayer::Advance(TweenRecord& r, float dt) {
    if (!r.playing) return false;
    if (!r.delayDone) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return false;
        // The time past the delay goes into the tween: delay 0.5 reached at 0.51 leaves 0.01 to
        // play.
        dt = r.delayElapsed - r.delay;
        r.delayDone = true;
    }
    if (!r.started) {
        Startup(r);
        // onStart may have killed or paused it.
        if (!r.alive || !r.playing) return false;
    }
    const bool finite = r.loops >= 0;
    const int loops = std::max(1, r.loops);
    int loop = r.loop;
    float frac = r.frac;
    bool end = false;
    if (r.duration <= 0.0f) {
        // Instant: done at once, or one loop per frame when endless.
        if (finite) {
            loop = loops - 1;
            end = true;
        } else {
            ++loop;
        }
        frac = 1.0f;
    } else {
        frac += dt / r.duration;
        if (frac >= 1.0f) {
            // A long frame can cross several loops: frac 0.9 plus 1.5 gives 2.4, so two loops on
            // at 0.4. The cap keeps the conversion to int in range.
            const float whole = std::floor(frac);
            frac -= whole;
            loop += whole > 1e6f ? 1000000 : int(whole);
            if (finite && loop >= loops) {
                // Steps back to the end of the last loop, so the final value is the end and not
                // the start of a loop that isn't played.
                loop = loops - 1;
                frac = 1.0f;
                end = true;
            }
        }
    }
    // An endless tween keeps counting; fold the count (keeping yoyo parity) long before it overflows.
    if (!finite && loop > (1 << 30) && r.loopType != LoopType::Incremental) loop = 2 + (loop & 1);
    if (!SetPosition(r, loop, frac, true)) return false;
    return end;
}

float TweenPlayer::Timeline(const TweenRecord& s, int loop, float frac) const {
    float u = frac;
    if (s.loopType == LoopType::Yoyo && (loop & 1)) u = 1.0f - u;
    // Eases such as OutBack leave the range 0 to 1, but a timeline has nothing beyond its ends.
    return Mathf::Clamp01(Eased(s, u)) * s.duration;
}

bool TweenPlayer::MoveSequence(TweenRecord& s, int loop, float frac, bool callbacks, uint32_t epoch) {
    // Going to an earlier loop replays from the beginning, as the children hold no state of
    // earlier loops.
    if (loop < s.loop) {
        RewindChildren(s);
        s.loop = 0;
    }
    // Many whole loops in one step: play the last few only (an even skip keeps the yoyo direction).
    const int gap = loop - s.loop;
    // From loop 0 to 101 the gap is 101: 36 loops are skipped and 65 played.
    if (gap > 64) s.loop += (gap - 64) & ~1;
    // Each loop is run to its end so that its callbacks and children aren't missed. A yoyo loop
    // isn't rewound, since the next one runs back from there.
    while (s.loop < loop) {
        if (!MoveTimeline(s, Timeline(s, s.loop, 1.0f), callbacks, epoch)) return false;
        ++s.loop;
        if (s.loopType != LoopType::Yoyo) RewindChildren(s);
    }
    if (!MoveTimeline(s, Timeline(s, loop, frac), callbacks, epoch)) return false;
    s.frac = frac;
    return true;
}

bool TweenPlayer::MoveTimeline(TweenRecord& s, float to, bool callbacks, uint32_t epoch) {
    const float from = s.timeline;
    if (to == from) return true;
    const bool forward = to > from;
    // Items can't be added once a sequence has started, so the count and the item references hold
    // while callbacks run.
    const size_t n = s.items.size();
    for (size_t k = 0; k < n; ++k) {
        // Going back visits the items last to first, so where two children drive the same value
        // the earlier one writes last.
        SequenceItem& item = s.items[forward ? k : n - 1 - k];
        if (item.child == NoRecord) {
            // The end of a step is included and its beginning isn't: a callback at 2 fires on the
            // step from 1 to 2, not again from 2 to 3.
            const bool crossed =
                forward ? (item.start > from && item.start <= to) : (item.start >= to && item.start < from);
            if (callbacks && crossed && item.callback) {
                Invoke(item.callback);
                if (!s.alive || s.epoch != epoch) return false;
            }
            continue;
        }
        TweenRecord& c = At(item.child);
        float t;
        if (forward) {
            if (to < item.start) continue;
            t = std::min(to - item.start, item.span);
        } else {
            // A child that hasn't started has changed nothing to undo.
            if (!c.started) continue;
            t = std::clamp(to - item.start, 0.0f, item.span);
        }
        // A finished child stays at its full span and is skipped, so it doesn't overwrite what
        // later children write to the same value.
        if (c.childTime == t) continue;
        GotoChild(c, t, forward, callbacks);
        if (!s.alive || s.epoch != epoch) return false;
    }
    s.timeline = to;
    return true;
}

void TweenPlayer::GotoChild(TweenRecord& c, float time, bool forward, bool callbacks) {
    c.childTime = time;
    if (TargetGone(c)) return;
    const float pos = time - c.delay;
    // Inside the child's delay. At exactly 0 the direction decides: forward starts the child,
    // backward returns it to its start.
    if (pos < 0.0f || (pos == 0.0f && !forward)) {
        Rewind(c);
        return;
    }
    if (!c.started) {
        Startup(c);
        if (!c.alive) return;
    }
    const int loops = std::max(1, c.loops);
    int loop = loops - 1;
    float frac = 1.0f;
    if (c.duration > 0.0f) {
        const float whole = std::floor(pos / c.duration);
        // With 3 loops of 1 second, 2.5 is loop 2 at 0.5; 3 isn't below the loop count and keeps
        // the finished position set above.
        if (whole < float(loops)) {
            loop = int(whole);
            frac = pos / c.duration - whole;
        }
    }
    if (!SetPosition(c, loop, frac, callbacks)) return;
    const bool atEnd = loop == loops - 1 && frac >= 1.0f;
    // Raises onComplete once per arrival at the end; leaving the end or being rewound arms it
    // again.
    if (atEnd && !c.reachedEnd) {
        c.reachedEnd = true;
        if (callbacks && forward) Invoke(c.onComplete);
    } else if (!atEnd) {
        c.reachedEnd = false;
    }
}

void TweenPlayer::Rewind(TweenRecord& r) {
    r.reachedEnd = false;
    if (!r.started) return;
    // Makes a move that is under way when a callback rewinds the tween stop at its next check.
    ++r.epoch;
    if (r.kind == TweenKind::Sequence)
        RewindChildren(r);
    else
        ApplyValue(r, 0, 0.0f);
    r.loop = 0;
    r.frac = 0.0f;
}

void TweenPlayer::RewindChildren(TweenRecord& s) {
    // Last to first, so a value shared by several children ends at the start value of the
    // earliest.
    for (size_t k = s.items.size(); k-- > 0;) {
        const SequenceItem& item = s.items[k];
        if (item.child == NoRecord) continue;
        TweenRecord& c = At(item.child);
        if (!TargetGone(c)) Rewind(c);
        c.childTime = -1.0f;
        c.reachedEnd = false;
    }
    // Lies before time 0, so items starting at 0 count as crossed again on the next forward move;
    // childTime is reset to -1 for the same reason.
    s.timeline = -1.0f;
}

} // namespace Platform::detail
