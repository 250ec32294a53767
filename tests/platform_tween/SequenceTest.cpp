/*
 * Runs sequences and punches through a headless engine in 0.1 s frames and compares the animated
 * values with ones worked out by hand. Children and callbacks are placed on a sequence's timeline,
 * which then drives them through loops, yoyo, completion and kill. The tests step to a moment,
 * read the values and step on, so the times given to Seconds add up within a test. Sequences must
 * be built before their first frame, because additions after the start are refused.
 */
#include <vector>

#include "TweenFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace {
// The tween holds x by reference, so x must outlive every frame the tween runs in. The linear ease
// keeps expected values proportional to elapsed time.
Tween Linear(float& x, float to, float duration) {
    return Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, to, duration).SetEase(EaseType::Linear);
}
} // namespace

TEST_F(TweenTest, SequenceWithJoinInsertIntervalAndCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> events;
    Sequence s = Sequence::Create();
    s.InsertCallback(0, [&] { events.push_back("start"); })
        .Append(Linear(a, 1, 1.0f))         // 0.0 .. 1.0
        .Join(Linear(b, 2, 0.5f))           // 0.0 .. 0.5
        .Insert(0.2f, Linear(c, 1, 0.5f))   // 0.2 .. 0.7
        .AppendInterval(0.5f)               // 1.0 .. 1.5
        .Join(Linear(d, 1, 0.2f))           // joins the interval: 1.0 .. 1.2
        .AppendCallback([&] { events.push_back("end"); });
    // The end callback sits at 1.5 s, the very end of the timeline, and must still run before the
    // completion callback.
    s.OnComplete([&] { events.push_back("complete"); });
    EXPECT_NEAR(s.Duration(), 1.5f, 1e-6f);

    Seconds(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // At 0.5 s a is halfway, b has just ended, c is 0.3 s into its 0.5 s (0.6), and d waits for
    // 1.0 s.
    Seconds(0.4);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 2.0f, 1e-4f);
    EXPECT_NEAR(c, 0.6f, 1e-4f);
    EXPECT_EQ(d, 0.0f);
    Seconds(0.6);
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    EXPECT_NEAR(c, 1.0f, 1e-4f);
    EXPECT_NEAR(d, 0.5f, 1e-4f);
    EXPECT_TRUE(s.IsActive());
    Seconds(0.4);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayTweensOfOneProperty) {
    // A press bounce: up to 1.1 then back to 1, twice.
    Transform* t = GameObject::Create("button")->transform();
    Sequence s = Sequence::Create();
    s.Append(TransformTweens::Scale(*t, 1.1f, 0.2f).SetEase(EaseType::Linear))
        .Append(TransformTweens::Scale(*t, 1.0f, 0.2f).SetEase(EaseType::Linear))
        .SetLoops(2);
    // The three readings of 1.05 come from different legs: 0.3 s is halfway down, 0.5 s halfway up
    // in the second loop, and 0.7 s halfway down again.
    Seconds(0.3);
    EXPECT_NEAR(t->localScale().x, 1.05f, 1e-4f);
    Seconds(0.2);  // 0.1 into the second loop
    EXPECT_NEAR(t->localScale().x, 1.05f, 1e-4f);
    Seconds(0.2);
    EXPECT_NEAR(t->localScale().x, 1.05f, 1e-4f);
    Seconds(0.1);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-5f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, EndlessSequenceWithIntervalAndYoyoChild) {
    float x = 0, y = 0;
    int loopsSeen = 0;
    Sequence s = Sequence::Create();
    // One loop lasts 0.5 s: 0.3 s of x plus the interval, with the callback at its end. The two
    // yoyo loops of y fill only the first 0.2 s.
    s.Append(Linear(x, 1, 0.3f))
        .Join(Linear(y, 1, 0.1f).SetLoops(2, LoopType::Yoyo))  // out and back inside the sequence
        .AppendInterval(0.2f)
        .AppendCallback([&] { ++loopsSeen; })
        .SetLoops(-1);
    Seconds(0.2);
    EXPECT_NEAR(x, 0.6667f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-4f);
    Seconds(0.9);  // 1.1 s: two whole loops and 0.1 s
    EXPECT_EQ(loopsSeen, 2);
    EXPECT_NEAR(x, 0.3333f, 1e-3f);
    EXPECT_NEAR(y, 1.0f, 1e-4f);
    EXPECT_TRUE(s.IsActive());
    // Completing an endless sequence finishes just the current loop: x runs on to 1 and the
    // callback at the loop's end fires a third time.
    s.Kill(true);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(loopsSeen, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, StaggeredInsertsLikeARatingStarRow) {
    // Each star shrinks to 0, then grows back with an elastic ease, one after another.
    Transform* stars[3];
    Sequence s = Sequence::Create();
    // Star i is busy from 0.5 * i to 0.5 * i + 1.1 s, so neighbours overlap. The last one ends at
    // 2.1 s and the interval stretches the loop to 3.1 s.
    for (int i = 0; i < 3; ++i) {
        stars[i] = GameObject::Create("star")->transform();
        s.Insert(i * 0.5f, TransformTweens::Scale(*stars[i], 0.0f, 0.1f));
        s.Insert(i * 0.5f + 0.1f, TransformTweens::Scale(*stars[i], 1.0f, 1.0f).SetEase(EaseType::OutElastic, 1.3f));
    }
    s.AppendInterval(1.0f).SetLoops(-1);
    // At 0.6 s star 1 has just finished shrinking (0.5 to 0.6 s), while star 2 only begins at 1.0
    // s.
    Seconds(0.6);
    EXPECT_NE(stars[0]->localScale().x, 1.0f);  // still wobbling
    EXPECT_NEAR(stars[1]->localScale().x, 0.0f, 1e-5f);
    EXPECT_EQ(stars[2]->localScale().x, 1.0f);  // not reached yet
    s.Kill(true);
    for (Transform* star : stars) EXPECT_FLOAT_EQ(star->localScale().x, 1.0f);
}

TEST_F(TweenTest, SequenceBuildingRules) {
    float x = 0, y = 0;
    Tween inner = Linear(x, 1, 1.0f);
    Sequence s = Sequence::Create();
    s.PrependInterval(0.5f).Append(inner);
    EXPECT_NEAR(s.Duration(), 1.5f, 1e-6f);
    inner.Pause();  // nested tweens are driven by their sequence only
    Sequence other = Sequence::Create();
    other.Append(inner);  // already in a sequence: refused
    EXPECT_NEAR(other.Duration(), 0.0f, 1e-6f);
    // After 1.0 s, 0.5 s went to the interval and 0.5 s to the tween, so x is 0.5; the Pause on
    // the nested handle changed nothing.
    Seconds(1.0);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    s.Append(Linear(y, 1, 1.0f));  // started: refused
    EXPECT_NEAR(s.Duration(), 1.5f, 1e-6f);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, ACallbackThatKillsItsSequenceStopsItThere) {
    float x = 0;
    Sequence s = Sequence::Create();
    // The callback at 0.2 s ends the sequence in the middle of its own update. The tween to 5
    // placed after it must not get a single step, or x would leave 1.
    s.Append(Linear(x, 1, 0.2f)).AppendCallback([&] { s.Kill(); }).Append(Linear(x, 5, 0.2f));
    Seconds(1.0);
    EXPECT_NEAR(x, 1.0f, 1e-5f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PunchesReturnToTheirStart) {
    struct Case {
        int vibrato;
        float elasticity;
        float duration;
    };
    // A vibrato of 0 and an elasticity of 0 are the edge cases here; both must still punch
    // outwards and end at the start.
    const Case cases[] = {{10, 1.0f, 0.5f}, {3, 0.3f, 0.5f}, {0, 0.3f, 0.5f}, {10, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        Transform* t = GameObject::Create("punched")->transform();
        t->localPosition({1, 2, 3});
        t->localEulerAngles({0, 30, 0});
        const glm::quat startRotation = t->localRotation();
        Tween scale = TransformTweens::PunchScale(*t, glm::vec3(0.2f), c.duration, c.vibrato, c.elasticity);
        TransformTweens::PunchPosition(*t, {0, 1, 0}, c.duration, c.vibrato, c.elasticity);
        TransformTweens::PunchRotation(*t, {0, 0, 20}, c.duration, c.vibrato, c.elasticity);
        float highest = 1, lowest = 1;
        // Adding 0.5 rounds to the nearest frame count, so 0.5 / 0.1 gives 5 even if the division
        // lands slightly below it.
        for (int frame = 0; frame < int(c.duration / Frame + 0.5); ++frame) {
            app.Step();
            highest = std::max(highest, t->localScale().x);
            lowest = std::min(lowest, t->localScale().x);
        }
        EXPECT_FALSE(scale.IsActive()) << c.vibrato;
        EXPECT_GT(highest, 1.05f) << c.vibrato;
        EXPECT_LE(highest, 1.2f + 1e-5f) << c.vibrato;
        // Without elasticity the punch must not swing past its start to the other side.
        if (c.elasticity == 0.0f) {
            EXPECT_GE(lowest, 1.0f - 1e-5f);
        }
        // Scale and position are compared exactly: the end has to restore the start value itself,
        // not come close to it.
        EXPECT_EQ(t->localScale(), glm::vec3(1));
        EXPECT_EQ(t->localPosition(), glm::vec3(1, 2, 3));
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(glm::abs(glm::dot(t->localRotation(), startRotation)), 1.0f, 1e-6f);
    }
    // Completing a punch early also puts it back.
    Transform* t = GameObject::Create("early")->transform();
    Tween punch = TransformTweens::PunchScale(*t, glm::vec3(0.3f), 1.0f, 5, 0.5f);
    Seconds(0.2);
    EXPECT_NE(t->localScale().x, 1.0f);
    punch.Kill(true);
    EXPECT_EQ(t->localScale(), glm::vec3(1));
}

TEST_F(TweenTest, YoyoSequenceRunsItsTimelineBackwards) {
    float a = 0, b = 0;
    int callbacks = 0;
    Sequence s = Sequence::Create();
    // The callback takes no time on the timeline, so b follows directly at 0.5 s and the whole is
    // 1.0 s long. At 0.8 s b is 0.3 s into its 0.5 s, which is 0.6.
    s.Append(Linear(a, 1, 0.5f)).InsertCallback(0.5f, [&] { ++callbacks; }).Append(Linear(b, 1, 0.5f));
    s.SetLoops(2, LoopType::Yoyo);
    Seconds(0.8);
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    EXPECT_NEAR(b, 0.6f, 1e-4f);
    Seconds(0.4);  // 0.2 s into the way back: timeline at 0.8
    EXPECT_NEAR(b, 0.6f, 1e-4f);
    Seconds(0.4);  // timeline at 0.4: b back to its start, a on its way down
    EXPECT_NEAR(b, 0.0f, 1e-5f);
    EXPECT_NEAR(a, 0.8f, 1e-4f);
    EXPECT_EQ(callbacks, 2);  // passed once each way
    Seconds(0.4);
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    EXPECT_FALSE(s.IsActive());
}
