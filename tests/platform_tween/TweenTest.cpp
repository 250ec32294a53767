/*
 * Steps single tweens through a headless engine in 0.1 s frames and checks their values, callbacks
 * and handles. A tween reads and writes its value through a getter and setter, or works on a
 * transform, and the engine's frames move it on until it completes, is killed or loses its target.
 * Handles stay usable after that but no longer act on anything. Variables captured by reference
 * have to outlive the tweens that write to them.
 */
#include <glm/gtc/quaternion.hpp>

#include "TweenFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace {
// Sets no ease, so the default applies; tests that expect values proportional to time add
// EaseType::Linear themselves.
Tween FloatTween(float& x, float to, float duration) {
    return Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, to, duration);
}
} // namespace

TEST_F(TweenTest, DefaultEaseIsOutQuadThenCompletes) {
    float x = 0;
    int completed = 0, killed = 0;
    Tween t = FloatTween(x, 10, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, hence 7.5 of 10.
    Seconds(0.5);
    EXPECT_NEAR(x, 7.5f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FALSE(t.IsActive());
    // Half a second more shows that a finished tween runs neither callback a second time.
    Seconds(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, EaseSettingsAndTheStartValueReadAfterTheDelay) {
    float a = 0, b = 0, c = 0;
    FloatTween(a, 1, 1.0f).SetEase(EaseType::OutElastic, 1.3f);
    // The curve spans 0 to 2 and is stretched over the tween's 1 s, so 0.5 s reads it at 1. There
    // the cubic gives 0.5 from the two values plus (1 - 0) * 2 / 8 = 0.25 from the slopes.
    FloatTween(b, 1, 1.0f).SetEase(AnimationCurve{Keyframe(0, 0, 0, 1), Keyframe(2, 1, 0, 0)});
    int started = 0;
    FloatTween(c, 10, 1.0f).SetEase(EaseType::Linear).SetDelay(0.3f).OnStart([&] { ++started; });
    Seconds(0.2);
    EXPECT_NEAR(a, Ease::Evaluate(EaseType::OutElastic, 0.2f, 1.3f), 1e-4f);
    EXPECT_EQ(c, 0.0f);
    c = 4;  // moved during the delay: the tween starts from here
    // At 0.5 s the delay has used up 0.3 s, which leaves 0.2 s of movement over the remaining
    // distance from 4 to 10.
    Seconds(0.3);
    EXPECT_NEAR(b, 0.75f, 1e-4f);  // the curve read at its time 1
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(c, 4 + 6 * 0.2f, 1e-4f);
}

TEST_F(TweenTest, Loops) {
    // The time is divided by 0.5 s to find the loop and the place in it. Yoyo at 0.8 s is 0.6 into
    // the way back, giving 0.4; Incremental at 1.2 s has two whole loops behind it plus 0.4,
    // giving 2.4. The 2.0 s case steps past the end at 1.5 s and must stay at 3.
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        double at;
        float expected;
        bool active;
    };
    // A linear tween from 0 to 1 over 0.5 s.
    const Case cases[] = {
        {"yoyo out", 2, LoopType::Yoyo, 0.5, 1.0f, true},
        {"yoyo back", 2, LoopType::Yoyo, 0.8, 0.4f, true},
        {"yoyo ends at start", 2, LoopType::Yoyo, 1.0, 0.0f, false},
        {"restart", 3, LoopType::Restart, 0.7, 0.4f, true},
        {"restart ends at end", 3, LoopType::Restart, 1.5, 1.0f, false},
        {"incremental", 3, LoopType::Incremental, 1.2, 2.4f, true},
        {"incremental ends", 3, LoopType::Incremental, 2.0, 3.0f, false},
        {"endless restart", -1, LoopType::Restart, 10.2, 0.4f, true},
        {"endless yoyo", -1, LoopType::Yoyo, 10.8, 0.4f, true},
    };
    for (const Case& c : cases) {
        float x = 0;
        Tween t = FloatTween(x, 1, 0.5f).SetEase(EaseType::Linear).SetLoops(c.loops, c.type);
        Seconds(c.at);
        EXPECT_NEAR(x, c.expected, 1e-3f) << c.name;
        EXPECT_EQ(t.IsActive(), c.active) << c.name;
        // x belongs to this iteration. An endless tween left running would write through a
        // dangling reference in the next one.
        t.Kill();
    }
}

TEST_F(TweenTest, CompletingAnEndlessLoopFinishesTheLoopItIsIn) {
    float x = 0;
    int completed = 0;
    Tween t = FloatTween(x, 1, 0.5f).SetEase(EaseType::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Seconds(0.7);  // on the way back
    // The second loop, 0.5 to 1.0 s, leads back to 0, so completing there lands on the start value
    // and not on 1.
    t.Kill(true);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    float x = 0, y = 0;
    int completedX = 0, killedX = 0, completedY = 0;
    Tween tx = FloatTween(x, 10, 1.0f).SetEase(EaseType::Linear).OnComplete([&] { ++completedX; }).OnKill([&] { ++killedX; });
    Tween ty = FloatTween(y, 10, 1.0f).SetEase(EaseType::Linear).OnComplete([&] { ++completedY; });
    Seconds(0.4);
    tx.Kill();
    ty.Kill(true);
    EXPECT_NEAR(x, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(y, 10.0f);
    // Another second of frames shows that the killed tween no longer writes x, and that ty,
    // already completed by its Kill, does not complete again.
    Seconds(1.0);
    EXPECT_NEAR(x, 4.0f, 1e-4f);
    EXPECT_EQ(completedX, 0);
    EXPECT_EQ(killedX, 1);
    EXPECT_EQ(completedY, 1);
    EXPECT_FALSE(tx.IsActive());
    EXPECT_FALSE(ty.IsActive());
    tx.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(completedX, 0);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTarget) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Tween moveA = TransformTweens::LocalMove(*a->transform(), {0, 0, 10}, 1.0f);
    Tween scaleA = TransformTweens::Scale(*a->transform(), 2.0f, 1.0f);
    Tween moveB = TransformTweens::LocalMove(*b->transform(), {0, 0, 10}, 1.0f);
    Seconds(0.5);
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    // Returns the number of tweens it ended, here the move and the scale. With completion asked
    // for, both values jump to their exact ends.
    EXPECT_EQ(Tweens::Kill(a->transform(), true), 2);
    EXPECT_EQ(a->transform()->localPosition(), glm::vec3(0, 0, 10));
    EXPECT_EQ(a->transform()->localScale(), glm::vec3(2));
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a->transform()));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStops) {
    GameObject* go = GameObject::Create("doomed");
    int calls = 0;
    // The setter captures the transform by reference: running it after the destruction would
    // be a use after free, which the sanitizer build reports.
    Tween t = TransformTweens::LocalMove(*go->transform(), {0, 5, 0}, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    // Still inside its delay when the object goes, so a tween that has not started must be dropped
    // as well.
    Tween s = TransformTweens::PunchScale(*go->transform(), glm::vec3(0.5f), 1.0f).SetDelay(0.5f);
    Seconds(0.3);
    Object::Destroy(go);
    Seconds(0.2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    Seconds(1.0);
    // Losing the target counts neither as completing nor as an ordinary kill: OnComplete and
    // OnKill both stay silent.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SpeedBasedRotationTakesDistanceOverSpeed) {
    // Lean to 15 degrees and back at just under 50 degrees per second: 0.3 s each way.
    Transform* lean = GameObject::Create("lean")->transform();
    // 15 / 49.999996 is a hair over 0.3 s, so the tween may need one frame more than three.
    const float speed = 49.999996f;
    float outEnded = -1, backEnded = -1, angleAtEnd = 0;
    Tween back;
    // The second tween is created inside the first one's completion callback, while tweens are
    // being updated. Its handle lives outside the callback because both callbacks capture by
    // reference and run later.
    Tween out = TransformTweens::LocalRotate(*lean, {0, 0, 15}, speed).SetSpeedBased().OnComplete([&] {
        outEnded = Time::time();
        angleAtEnd = Transform::ToEuler(lean->localRotation()).z;
        back = TransformTweens::LocalRotate(*lean, {0, 0, 0}, speed).SetSpeedBased().OnComplete([&] {
            backEnded = Time::time();
        });
    });
    const float start = Time::time();
    // A speed-based duration depends on the distance from the start value, which is taken when the
    // tween starts, so a frame runs before Duration is read.
    Seconds(0.1);
    EXPECT_NEAR(out.Duration(), 15.0f / speed, 1e-4f);
    Seconds(0.1);
    EXPECT_TRUE(out.IsActive());
    Seconds(0.8);
    // Completion is seen only at a frame's end, so up to one frame of lateness is allowed but no
    // earliness beyond rounding.
    EXPECT_NEAR(outEnded - start, 0.3f, float(Frame) + 1e-4f);
    EXPECT_GE(outEnded - start, 0.3f - 1e-4f);
    EXPECT_NEAR(angleAtEnd, 15.0f, 1e-3f);
    EXPECT_NEAR(backEnded - outEnded, 0.3f, float(Frame) + 1e-4f);
    EXPECT_GE(backEnded - outEnded, 0.3f - 1e-4f);
    EXPECT_NEAR(glm::abs(glm::dot(lean->localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);

    // Beyond 360: two full turns at 360 degrees per second take 2 s.
    Transform* spin = GameObject::Create("spin")->transform();
    // FastBeyond360 keeps the 720 degrees as two full turns. Taken as an orientation, the end
    // would equal the start and there would be no distance to cover.
    Tween turn = TransformTweens::Rotate(*spin, {0, 720, 0}, 360.0f, RotateMode::FastBeyond360).SetSpeedBased().SetEase(EaseType::Linear);
    Seconds(1.0);
    EXPECT_NEAR(turn.Duration(), 2.0f, 1e-4f);
    EXPECT_NEAR(turn.Elapsed(), 1.0f, 1e-4f);
    Seconds(1.1);
    EXPECT_FALSE(turn.IsActive());
}

TEST_F(TweenTest, UnscaledUpdateIgnoresTimeScale) {
    float scaled = 0, unscaled = 0;
    Time::timeScale(0.25f);
    FloatTween(scaled, 1, 1.0f).SetEase(EaseType::Linear);
    Tween u = FloatTween(unscaled, 1, 1.0f).SetEase(EaseType::Linear).SetUpdate(true);
    // At a quarter of the speed 0.8 s counts as 0.2 s for the scaled tween, while the other one
    // gets all of it.
    Seconds(0.8);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.8f, 1e-4f);
    Time::timeScale(0.0f);
    // With the time scale at 0 the scaled tween stands still, yet the unscaled one receives its
    // last 0.2 s and finishes.
    Seconds(0.2);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
    EXPECT_FALSE(u.IsActive());
    Time::timeScale(1.0f);
}

TEST_F(TweenTest, PauseGotoRestartAndWeakHandles) {
    float x = 0;
    int updates = 0;
    Tween t = FloatTween(x, 10, 1.0f).SetEase(EaseType::Linear).OnUpdate([&] { ++updates; });
    Seconds(0.2);
    t.Pause();
    Seconds(0.5);
    EXPECT_NEAR(x, 2.0f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    const int before = updates;
    t.Goto(0.7f);  // no callbacks, stays paused
    EXPECT_NEAR(x, 7.0f, 1e-4f);
    EXPECT_EQ(updates, before);
    t.Play();
    Seconds(0.1);
    EXPECT_NEAR(x, 8.0f, 1e-4f);
    // Restart writes the start value at once, before another frame runs, and the tween then plays
    // its full second again.
    t.Restart();
    EXPECT_FLOAT_EQ(x, 0.0f);
    Seconds(1.0);
    EXPECT_FALSE(t.IsActive());

    // The finished tween's record is reused; the old handle must not reach the new tween.
    float y = 0;
    Tween next = FloatTween(y, 1, 1.0f);
    t.Kill();
    t.Pause();
    EXPECT_TRUE(next.IsPlaying());
}
