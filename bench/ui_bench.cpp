// Interface costs on a screen of 200 elements: a pointer raycast, a full layout pass, a
// draw-list rebuild, and a frame with one tween running.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// 20 rows of 9 cells (an image, a label on every third) under a column: 200 elements.
struct Screenful {
    Canvas* canvas = nullptr;
    RectTransform* column = nullptr;
    RectTransform* lastCell = nullptr;
};

Screenful BuildScreen() {
    Screenful s;
    GameObject* root = GameObject::Create<RectTransform>("Canvas");
    s.canvas = root->AddComponent<Canvas>();
    s.column = GameObject::Create<RectTransform>("Column", root->transform())->transformAs<RectTransform>();
    s.column->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    s.column->sizeDelta(glm::vec2(-40.0f));  // a 20-unit margin all round
    s.column->gameObject()->AddComponent<Image>()->sprite(SpriteAtlas::Get("rounded_rect"));
    s.column->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing(8);
    for (int r = 0; r < 20; ++r) {
        auto* row = GameObject::Create<RectTransform>("Row" + std::to_string(r), s.column)->transformAs<RectTransform>();
        row->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing(4);
        row->gameObject()->AddComponent<Image>();
        for (int c = 0; c < 9; ++c) {
            auto* cell = GameObject::Create<RectTransform>("Cell", row)->transformAs<RectTransform>();
            cell->gameObject()->AddComponent<LayoutElement>()->preferredWidth(60 + c * 10);
            if (c % 3 == 0) {
                cell->gameObject()->AddComponent<Text>()->text("Item " + std::to_string(r * 9 + c));
            } else {
                cell->gameObject()->AddComponent<Image>()->sprite(SpriteAtlas::Get("coin"));
                if (c % 3 == 1) cell->gameObject()->AddComponent<Button>();
            }
            s.lastCell = cell;
        }
    }
    CanvasSystem::Get().Refresh();
    return s;
}

void BM_Raycast(benchmark::State& state) {
    HeadlessApp app;
    Screenful s = BuildScreen();
    app.Step(2);
    CanvasSystem& system = CanvasSystem::Get();
    // In the margin: every entry is tried and none is hit (the worst case).
    const glm::vec2 point(5.0f, 5.0f);
    Graphic* hit = nullptr;
    for (auto _ : state) {
        hit = system.Raycast(point);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["entries"] = double(system.raycastEntries().size());
    if (hit || !system.Raycast(glm::vec2(s.lastCell->screenRect().center()))) state.SkipWithError("unexpected hits");
}

void BM_Layout200(benchmark::State& state) {
    HeadlessApp app;
    Screenful s = BuildScreen();
    CanvasSystem& system = CanvasSystem::Get();
    auto* group = s.column->gameObject()->GetComponent<VerticalLayoutGroup>();
    float spacing = 8;
    size_t allocations = 0;
    for (auto _ : state) {
        spacing = spacing == 8 ? 9 : 8;
        group->spacing(spacing);  // the whole tree lays out again
        allocations += TestSupport::AllocationsDuring([&] { system.UpdateLayout(); });
    }
    state.counters["allocs/iter"] = double(allocations) / double(state.iterations());
}

void BM_DrawListRebuild200(benchmark::State& state) {
    HeadlessApp app;
    [[maybe_unused]] Screenful s = BuildScreen();
    CanvasSystem& system = CanvasSystem::Get();
    size_t allocations = 0;
    for (auto _ : state) {
        system.MarkGraphicsDirty();
        allocations +=
            TestSupport::AllocationsDuring([&] { benchmark::DoNotOptimize(system.drawList().quads().size()); });
    }
    state.counters["quads"] = double(system.drawList().quads().size());
    state.counters["allocs/iter"] = double(allocations) / double(state.iterations());
}

void BM_FrameWithOneTween(benchmark::State& state) {
    HeadlessApp app;
    Screenful s = BuildScreen();
    UITweens::AnchorPosX(*s.lastCell, 300, 1.0f).SetLoops(-1, LoopType::Yoyo);
    app.Step(10);
    size_t allocations = 0;
    for (auto _ : state) {
        allocations += TestSupport::AllocationsDuring([&] { app.Step(); });
    }
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_Raycast);
BENCHMARK(BM_Layout200);
BENCHMARK(BM_DrawListRebuild200);
BENCHMARK(BM_FrameWithOneTween);
