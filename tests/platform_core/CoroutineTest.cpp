/*
 * Runs small coroutines on a headless app and checks when they start, wait, resume, stop and fail.
 * Runner's coroutines leave traces in its fields: a step count, the frame or real time of
 * resuming, and a flag for the child. The fixture gives every test a fresh app, object and Runner,
 * and the tests drive time by stepping frames. Handles turn false once their coroutine has ended,
 * and the engine's coroutine count shows that nothing is left running.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"

using namespace Platform;

namespace {
class Runner : public Behaviour {
public:
    int steps = 0;
    // The -1 here and in the fields below means not resumed yet, since frame counts and real times
    // are not negative.
    int frameResumed = -1;
    float realResumed = -1;
    bool childDone = false;
    int parentResumedFrame = -1;

    Coroutine ZeroWaitCR() {
        ++steps;
        co_await WaitForSeconds{0};
        frameResumed = Time::frameCount();
        ++steps;
    }
    Coroutine GameSecondsCR(float seconds) {
        co_await WaitForSeconds{seconds};
        realResumed = Time::realtimeSinceStartup();
    }
    Coroutine RealSecondsCR(double seconds) {
        co_await WaitForSecondsRealtime{seconds};
        realResumed = Time::realtimeSinceStartup();
    }
    Coroutine ForeverCR() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Coroutine ChildCR() {
        co_await WaitForSeconds{0.5};
        childDone = true;
    }
    Coroutine ParentCR() {
        co_await ChildCR();
        parentResumedFrame = Time::frameCount();
    }
    Coroutine GrandparentCR() { co_await ParentCR(); }
    Coroutine AwaitCR(CoroutineHandle other) {
        co_await other;
        ++steps;
    }
    Coroutine UntilCR(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        ++steps;
    }
    Coroutine WhileCR(bool* flag) {
        co_await WaitWhile{[flag] { return *flag; }};
        ++steps;
    }
    Coroutine ThrowsCR(int framesFirst) {
        for (int i = 0; i < framesFirst; ++i) co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    // The predicate returns false whenever it does not throw, so an exception or a stop from
    // outside is the one way this coroutine ends.
    Coroutine ThrowingWaitCR(bool* fail) {
        co_await WaitUntil{[fail] {
            if (*fail) throw std::runtime_error("bad predicate");
            return false;
        }};
    }
    Coroutine StopsItselfCR() {
        ++steps;
        // Stopping from inside does not cut the running body short: it goes on to the next
        // co_await and is not resumed from there.
        StopAllCoroutines();
        co_await NextFrame{};
        ++steps; // never reached
    }
};

struct CoroutineTest : ::testing::Test {
    size_t Errors() const {
        size_t n = 0;
        for (const Log::Line& line : log.lines()) n += line.level == Log::Level::Error ? 1 : 0;
        return n;
    }

    // Members are built in this order and destroyed in reverse: the capture is in place before the
    // app starts and outlasts it, and the object and its Runner need the app to exist.
    Log::Capture log;
    // A frame lasts 0.1 seconds, which the step counts in the tests rely on.
    HeadlessApp app{0.1};
    GameObject* go = GameObject::Create("R");
    Runner* r = go->AddComponent<Runner>();
};
} // namespace

TEST_F(CoroutineTest, ZeroSecondWaitResumesAtTheNextFrameNotInsideTheCall) {
    app.Step();
    const int startFrame = Time::frameCount();
    r->StartCoroutine(r->ZeroWaitCR());
    // StartCoroutine runs the body up to its first wait before it returns, so the first step is
    // already counted.
    EXPECT_EQ(r->steps, 1);
    app.Step();
    EXPECT_EQ(r->steps, 2);
    EXPECT_EQ(r->frameResumed, startFrame + 1);
}

TEST_F(CoroutineTest, GameSecondsFollowTheTimeScale) {
    app.clock().frameSeconds(1.0 / 60.0);
    app.Step();
    Time::timeScale(0.25f);
    const float start = Time::realtimeSinceStartup();
    r->StartCoroutine(r->GameSecondsCR(0.2f));
    app.StepSeconds(2.0);
    // 0.2 game seconds at a quarter of the speed take 0.8 real seconds. The wait is checked once a
    // frame, so it may end up to one frame of 1/60 second late.
    EXPECT_NEAR(r->realResumed - start, 0.8f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(CoroutineTest, DeactivatingStopsCoroutinesAndTheyDoNotComeBack) {
    r->StartCoroutine(r->ForeverCR());
    app.Step(3);
    const int steps = r->steps;
    go->SetActive(false);
    // The count drops inside SetActive, without waiting for a frame.
    EXPECT_EQ(app.engine().coroutineCount(), 0u);
    go->SetActive(true);
    app.Step(3);
    EXPECT_EQ(r->steps, steps);
}

TEST_F(CoroutineTest, StartOnInactiveObjectGivesEmptyHandle) {
    go->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(r->ForeverCR()));
}

TEST_F(CoroutineTest, AwaitingAnotherCoroutineResumesWhenItEnds) {
    r->StartCoroutine(r->ParentCR());
    // The child waits 0.5 seconds: four frames make 0.4, too few, and the three that follow make
    // 0.7.
    app.Step(4);
    EXPECT_FALSE(r->childDone);
    EXPECT_EQ(r->parentResumedFrame, -1);
    app.Step(3);
    EXPECT_TRUE(r->childDone);
    EXPECT_GT(r->parentResumedFrame, 0);
}

TEST_F(CoroutineTest, StopOneAndStopAll) {
    auto forever = r->StartCoroutine(r->ForeverCR());
    bool flag = false;
    auto until = r->StartCoroutine(r->UntilCR(&flag));
    r->StopCoroutine(forever);
    EXPECT_FALSE(forever);
    EXPECT_TRUE(until);
    const int steps = r->steps;
    app.Step(2);
    EXPECT_EQ(r->steps, steps);
    flag = true;
    app.Step();
    EXPECT_EQ(r->steps, steps + 1);
    EXPECT_FALSE(until);
    r->StartCoroutine(r->StopsItselfCR());
    app.Step(2);
    // The coroutine that stops itself adds the step before its stop and not the one after its
    // wait.
    EXPECT_EQ(r->steps, steps + 2);
    EXPECT_EQ(app.engine().coroutineCount(), 0u);
}

TEST_F(CoroutineTest, DestroyingTheOwnerStopsItsCoroutines) {
    r->StartCoroutine(r->ForeverCR());
    Object::Destroy(go);
    app.Step(2);
    EXPECT_EQ(app.engine().coroutineCount(), 0u);
}

TEST_F(CoroutineTest, WaitWhileHoldsUntilItsPredicateTurnsFalse) {
    bool hold = true;
    r->StartCoroutine(r->WhileCR(&hold));
    app.Step(3);
    EXPECT_EQ(r->steps, 0);
    hold = false;
    EXPECT_EQ(r->steps, 0); // checked by the frame, not when the value changes
    app.Step();
    EXPECT_EQ(r->steps, 1);
    r->StartCoroutine(r->WhileCR(&hold)); // false already: no wait at all
    EXPECT_EQ(r->steps, 2);
}

TEST_F(CoroutineTest, RealTimeWaitsRunWhileGameTimeIsFrozen) {
    app.Step();
    Time::timeScale(0.0f);
    const float start = Time::realtimeSinceStartup();
    r->StartCoroutine(r->RealSecondsCR(0.5));
    // A second Runner is needed because both waits report through realResumed and would overwrite
    // each other.
    Runner* frozen = GameObject::Create("Frozen")->AddComponent<Runner>();
    frozen->StartCoroutine(frozen->GameSecondsCR(0.1f));
    // Four frames make 0.4 real seconds, short of the 0.5 awaited; two more make 0.6.
    app.Step(4);
    EXPECT_LT(r->realResumed, 0.0f);
    app.Step(2);
    EXPECT_NEAR(r->realResumed - start, 0.5f, 0.1f + 1e-4f);
    EXPECT_LT(frozen->realResumed, 0.0f) << "a game-time wait stands still at time scale 0";
}

TEST_F(CoroutineTest, AwaitingAHandleWaitsForItsEndWithoutOwningIt) {
    Runner* other = GameObject::Create("Other")->AddComponent<Runner>();
    const CoroutineHandle child = other->StartCoroutine(other->ChildCR());
    r->StartCoroutine(r->AwaitCR(child));
    // The limit of 20 frames keeps the loop from running forever if the child does not finish; 0.5
    // seconds need about five.
    for (int frame = 0; frame < 20 && !other->childDone; ++frame) {
        EXPECT_EQ(r->steps, 0);
        app.Step();
    }
    ASSERT_TRUE(other->childDone);
    // One more frame leaves room for the waiter to resume in the frame after the child ended.
    app.Step();
    EXPECT_EQ(r->steps, 1);
    r->StartCoroutine(r->AwaitCR(child)); // an ended one: no wait
    EXPECT_EQ(r->steps, 2);

    const CoroutineHandle forever = other->StartCoroutine(other->ForeverCR());
    const CoroutineHandle waiter = r->StartCoroutine(r->AwaitCR(forever));
    r->StopCoroutine(waiter);
    EXPECT_TRUE(forever) << "stopping the waiter leaves the awaited one alone";
    r->StartCoroutine(r->AwaitCR(forever));
    Object::Destroy(other->gameObject());
    app.Step(2);
    // The count was 2. The stopped waiter added nothing, the second one adds 1, and the endless
    // coroutine counts in the other Runner's steps.
    EXPECT_EQ(r->steps, 3) << "an awaited coroutine that is stopped frees its waiter";
    EXPECT_EQ(app.engine().coroutineCount(), 0u);
}

TEST_F(CoroutineTest, StoppingACoroutineStopsTheChainItAwaits) {
    const CoroutineHandle top = r->StartCoroutine(r->GrandparentCR());
    // Starting the top one runs down the chain at once, and grandparent, parent and child are each
    // counted.
    EXPECT_EQ(app.engine().coroutineCount(), 3u);
    app.Step(2);
    r->StopCoroutine(top);
    EXPECT_FALSE(top);
    EXPECT_EQ(app.engine().coroutineCount(), 0u);
    // Ten frames are a full second, twice the child's wait, so a child still running would have
    // shown itself.
    app.Step(10);
    EXPECT_FALSE(r->childDone);
    EXPECT_EQ(r->parentResumedFrame, -1);
}

TEST_F(CoroutineTest, AnExceptionEndsOnlyItsOwnCoroutineAndIsLogged) {
    r->StartCoroutine(r->ForeverCR());
    const CoroutineHandle early = r->StartCoroutine(r->ThrowsCR(0)); // throws inside the call
    EXPECT_FALSE(early);
    EXPECT_TRUE(log.Contains("boom"));
    const CoroutineHandle late = r->StartCoroutine(r->ThrowsCR(2));
    const int steps = r->steps;
    app.Step(4);
    EXPECT_FALSE(late);
    EXPECT_EQ(r->steps, steps + 4) << "the other coroutine went on every frame";
    EXPECT_EQ(app.engine().coroutineCount(), 1u);
    // One error for each coroutine that threw, the early and the late one.
    EXPECT_EQ(Errors(), 2u);
}

TEST_F(CoroutineTest, AWaitWhosePredicateThrowsStopsItsCoroutineOnce) {
    bool fail = false;
    const CoroutineHandle waiting = r->StartCoroutine(r->ThrowingWaitCR(&fail));
    r->StartCoroutine(r->ForeverCR());
    app.Step(2);
    EXPECT_TRUE(waiting);
    fail = true;
    const int steps = r->steps;
    app.Step(5);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(r->steps, steps + 5);
    EXPECT_TRUE(log.Contains("bad predicate"));
    // The predicate is not asked again after it threw: five frames passed with fail set, yet there
    // is one error.
    EXPECT_EQ(Errors(), 1u);
}
