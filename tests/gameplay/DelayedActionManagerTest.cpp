#include <memory>
#include <vector>

#include "GameplayFixture.h"
#include "app/AnimationHandler.h"
#include "app/AnimationManager.h"
#include "app/DelayedActionManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"

using namespace Brindo;

namespace {

class TimedHelpersTest : public GameplayFixture {};

TEST_F(TimedHelpersTest, DelayedActionsRunInGameTimeAndNeverInsideTheCall) {
    Platform::GameObject::Create("Delays")->AddComponent<DelayedActionManager>();
    int immediate = 0;
    DelayedActionManager::New([&] { ++immediate; }, 0.0f);
    EXPECT_EQ(immediate, 0);
    app->Step(1);
    EXPECT_EQ(immediate, 1);

    // At time scale 0.25 a delay of 0.2 takes 0.8 real seconds.
    Platform::Time::timeScale(0.25f);
    const double start = Platform::Time::realtimeSinceStartupAsDouble();
    double ranAt = -1;
    DelayedActionManager::New([&] { ranAt = Platform::Time::realtimeSinceStartupAsDouble(); }, 0.2f);
    app->StepSeconds(1.0);
    EXPECT_NEAR(ranAt - start, 0.8, 1.5 / 60.0);
}

TEST_F(TimedHelpersTest, PendingActionsGoWithTheirManager) {
    auto* go = Platform::GameObject::Create("Delays");
    go->AddComponent<DelayedActionManager>();
    int ran = 0;
    DelayedActionManager::New([&] { ++ran; }, 0.1f);
    Platform::Object::Destroy(go);
    app->StepSeconds(0.5);
    EXPECT_EQ(ran, 0);
    DelayedActionManager::New([&] { ++ran; }, 0.0f); // no manager: dropped, not a crash
    app->Step(2);
    EXPECT_EQ(ran, 0);
}

// An animator whose "Trick" (triggered) lasts 3 frames of 1/60 s, then goes back to "Idle".
Platform::Animator* TrickAnimator(const char* name) {
    Platform::AnimatorControllerBuilder b("Tricks");
    b.Trigger("Trick");
    b.State("Idle", nullptr);
    b.State("Trick", nullptr, 20.0f); // a one-second state at speed 20: 3 frames
    b.Transition("Idle", "Trick").If("Trick").Duration(0.0f);
    b.Transition("Trick", "Idle").ExitTime(1.0f).Duration(0.0f);
    return Platform::GameObject::Create(name)->AddComponent<Platform::Animator>(b.Build());
}

TEST_F(TimedHelpersTest, AHandlerFinishesOnTheFrameAfterItsStateAndIsDropped) {
    auto* manager = Platform::GameObject::Create("Anims")->AddComponent<AnimationManager>();
    Platform::Animator* first = TrickAnimator("First");
    Platform::Animator* second = TrickAnimator("Second");
    auto a = AnimationHandler::Create(first, "Base.Trick", "Trick");
    auto b = AnimationHandler::Create(second, "Trick", "Trick");
    auto never = AnimationHandler::Create(second, "Base.Missing", "Trick");
    app->Step(1);
    a->Play();
    b->Play();
    std::vector<bool> finishedByFrame;
    for (int i = 0; i < 6 && !a->finished; ++i) {
        app->Step(1);
        finishedByFrame.push_back(a->finished);
        EXPECT_EQ(a->finished, b->finished);
    }
    ASSERT_TRUE(a->finished);
    EXPECT_TRUE(a->reallyStarted());
    // Seen current for a few frames first, then finished once the state is left.
    EXPECT_GE(finishedByFrame.size(), 3u);
    EXPECT_EQ(manager->count(), 1u); // both removed the same frame; the unreachable one stays
    EXPECT_FALSE(never->finished);
}

} // namespace
