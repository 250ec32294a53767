#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

// Counts heap allocations while `g_counting` is set (this test binary only).
namespace {
bool g_counting = false;
long g_allocations = 0;
} // namespace

// Every form is replaced so that each allocation and release pairs malloc with free.
namespace {
void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (g_counting) ++g_allocations;
    if (size == 0) size = 1;
    if (alignment > alignof(std::max_align_t)) return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    return std::malloc(size);
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* p = Allocate(size, alignment)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, std::size_t(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace Platform;

namespace {
long CountAllocations(const std::function<void()>& work) {
    g_allocations = 0;
    g_counting = true;
    work();
    g_counting = false;
    return g_allocations;
}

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

TEST_F(TweenTest, SteadyStateFramesDoNotAllocate) {
    Crowd crowd;
    Seconds(1.0);  // warm up
    TweenManager& tweens = TweenManager::Get();
    ASSERT_EQ(tweens.activeCount(), 1000u);

    const long inPasses = CountAllocations([&] {
        for (int i = 0; i < 100; ++i) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    });
    EXPECT_EQ(inPasses, 0);

    // Killing a tween and animating the same property again, every frame, reuses the pool.
    Transform* t = crowd.transforms[3];
    Tween churn;
    const auto reanimate = [&](int i) {
        churn.Kill();
        churn = TransformTweens::LocalMoveX(*t, float(i), 0.2f).SetEase(EaseType::OutBack);
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    };
    for (int i = 0; i < 3; ++i) reanimate(i);  // the free list takes its first slot
    const long churning = CountAllocations([&] {
        for (int i = 0; i < 100; ++i) reanimate(i);
    });
    EXPECT_EQ(churning, 0);

    const long inFrames = CountAllocations([&] { app.Step(100); });

    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    const double perPass =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / 200.0;
    std::printf("[tweens] 1000 tweens: %.1f us per pass; allocations: %ld in 100 passes, %ld in 100 churn "
                "frames, %ld in 100 whole engine frames; pool %zu records\n",
                perPass, inPasses, churning, inFrames, tweens.poolSize());
    EXPECT_GT(crowd.ticks, 0);
}
