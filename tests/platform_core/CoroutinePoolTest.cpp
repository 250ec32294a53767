// Coroutines started over and over (a pickup's delayed action, a counting text) take their
// frames and records from the block pool: once warm, starting one allocates nothing.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/BlockPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

namespace {

class Effects : public Behaviour {
public:
    int finished = 0;
    Coroutine DelayCR(float seconds) {
        co_await WaitForSeconds{seconds};
        ++finished;
    }
    Coroutine CountCR(int from, int to) {
        for (int i = from; i < to; ++i) co_await NextFrame{};
        co_await DelayCR(0.05f); // a nested one too
        ++finished;
    }
};

} // namespace

TEST(CoroutinePool, StartingCoroutinesAllocatesNothingOnceWarm) {
    HeadlessApp app;
    auto* fx = GameObject::Create("FX")->AddComponent<Effects>();
    auto burst = [&] {
        for (int i = 0; i < 4; ++i) {
            fx->StartCoroutine(fx->DelayCR(0.1f * float(i)));
            fx->StartCoroutine(fx->CountCR(0, i + 2));
        }
        app.Step(60);
    };
    burst(); // the pool grows to four of each at once
    ASSERT_EQ(fx->finished, 12);
    EXPECT_EQ(TestSupport::AllocationsDuring([&] {
                  for (int round = 0; round < 5; ++round) burst();
              }),
              0u);
    EXPECT_EQ(fx->finished, 72);
    EXPECT_GT(BlockPool::freeBlocks(), 0u);
}
