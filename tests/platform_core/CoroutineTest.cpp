#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"

using namespace Platform;

namespace {
class Runner : public Behaviour {
public:
    int steps = 0;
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
    Coroutine UntilCR(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        ++steps;
    }
    Coroutine StopsItselfCR() {
        ++steps;
        StopAllCoroutines();
        co_await NextFrame{};
        ++steps; // never reached
    }
};

struct CoroutineTest : ::testing::Test {
    HeadlessApp app{0.1};
    GameObject* go = GameObject::Create("R");
    Runner* r = go->AddComponent<Runner>();
};
} // namespace

TEST_F(CoroutineTest, ZeroSecondWaitResumesAtTheNextFrameNotInsideTheCall) {
    app.Step();
    const int startFrame = Time::frameCount();
    r->StartCoroutine(r->ZeroWaitCR());
    EXPECT_EQ(r->steps, 1);
    app.Step();
    EXPECT_EQ(r->steps, 2);
    EXPECT_EQ(r->frameResumed, startFrame + 1);
}

TEST_F(CoroutineTest, GameSecondsFollowTheTimeScale) {
    HeadlessApp* unused = nullptr;
    (void)unused;
    app.clock().frameSeconds(1.0 / 60.0);
    app.Step();
    Time::timeScale(0.25f);
    const float start = Time::realtimeSinceStartup();
    r->StartCoroutine(r->GameSecondsCR(0.2f));
    app.StepSeconds(2.0);
    EXPECT_NEAR(r->realResumed - start, 0.8f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(CoroutineTest, DeactivatingStopsCoroutinesAndTheyDoNotComeBack) {
    r->StartCoroutine(r->ForeverCR());
    app.Step(3);
    const int steps = r->steps;
    go->SetActive(false);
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
    EXPECT_EQ(r->steps, steps + 2);
    EXPECT_EQ(app.engine().coroutineCount(), 0u);
}

TEST_F(CoroutineTest, DestroyingTheOwnerStopsItsCoroutines) {
    r->StartCoroutine(r->ForeverCR());
    Object::Destroy(go);
    app.Step(2);
    EXPECT_EQ(app.engine().coroutineCount(), 0u);
}
