#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "TweenFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;
using TestSupport::AllocationsDuring;

namespace {
// 1,000 objects: endless yoyo moves, looping sequences with an interval and a callback,
// endless punches, and value tweens with an update callback.
struct Crowd {
    std::vector<Transform*> transforms;
    float values[250] = {};
    int ticks = 0;

    Crowd() {
        for (int i = 0; i < 1000; ++i) {
            Transform* t = GameObject::Create(std::to_string(i))->transform();
            transforms.push_back(t);
            switch (i % 4) {
            case 0: TransformTweens::LocalMove(*t, {0, 1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: {
                Sequence s = Sequence::Create();
                s.Append(TransformTweens::Scale(*t, 1.1f, 0.07f))
                    .Append(TransformTweens::Scale(*t, 1.0f, 0.07f))
                    .AppendInterval(0.3f)
                    .AppendCallback([this] { ++ticks; })
                    .SetLoops(-1);
                break;
            }
            case 2: TransformTweens::PunchScale(*t, glm::vec3(0.1f), 0.4f, 10, 0.6f).SetLoops(-1); break;
            default: {
                float& v = values[i / 4];
                Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.8f)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnUpdate([this] { ++ticks; });
            }
            }
        }
    }
};
} // namespace

// The zeros below mean nothing was allocated only if every form of new is counted.
TEST(AllocationCounter, CountsEveryFormOfNew) {
    struct alignas(64) Wide {
        char bytes[64];
    };
    static void* volatile kept; // a store the compiler must keep, and with it the allocation
    const std::pair<const char*, void (*)()> forms[] = {
        {"new", [] { kept = new int(1); delete static_cast<int*>(kept); }},
        {"new[]", [] { kept = new int[4]; delete[] static_cast<int*>(kept); }},
        {"nothrow new", [] { kept = new (std::nothrow) int(1); delete static_cast<int*>(kept); }},
        {"aligned new", [] { kept = new Wide; delete static_cast<Wide*>(kept); }},
        {"aligned new[]", [] { kept = new Wide[3]; delete[] static_cast<Wide*>(kept); }},
        {"aligned nothrow new", [] { kept = new (std::nothrow) Wide; delete static_cast<Wide*>(kept); }},
    };
    for (const auto& [name, form] : forms) EXPECT_EQ(AllocationsDuring(form), 1u) << name;
    auto wide = std::make_unique<Wide>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % alignof(Wide), 0u);
}

TEST_F(TweenTest, SteadyStateFramesDoNotAllocate) {
    Crowd crowd;
    Seconds(1.0);  // warm up
    TweenManager& tweens = Engine::Current().GetModule<TweenManager>();
    ASSERT_EQ(tweens.activeCount(), 1000u);

    EXPECT_EQ(AllocationsDuring([&] {
        for (int i = 0; i < 100; ++i) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    }), 0u);

    // Killing a tween and animating the same property again, every frame, reuses the pool.
    Transform* t = crowd.transforms[3];
    Tween churn;
    const auto reanimate = [&](int i) {
        churn.Kill();
        churn = TransformTweens::LocalMoveX(*t, float(i), 0.2f).SetEase(EaseType::OutBack);
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    };
    for (int i = 0; i < 3; ++i) reanimate(i);  // the free list takes its first slot
    EXPECT_EQ(AllocationsDuring([&] {
        for (int i = 0; i < 100; ++i) reanimate(i);
    }), 0u);

    EXPECT_EQ(AllocationsDuring([&] { app.Step(100); }), 0u) << "whole engine frames";
    EXPECT_GT(crowd.ticks, 0);
}
