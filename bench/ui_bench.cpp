// Interface costs on a screen of 200 elements: a pointer raycast, a full layout pass, a
// draw-list rebuild, and a frame with one tween running; and a frame of the game's buttons
// animating (shine, bounce, a held repeat) with currency counters counting.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessApp.h"
#include "platform/input/Input.h"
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
#include "platform/services/Haptics.h"
#include "platform/services/Services.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/CounterTemplate.h"
#include "tests/support/AllocationCounter.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/PushButton.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// 20 rows of 9 cells (an image, a label on every third) under a column: 200 elements.
struct Screenful {
    Canvas* canvas = nullptr;
    RectTransform* column = nullptr;
    // The cell built last (row 19, column 8), a plain image without a button. BM_Raycast uses its
    // centre as a point that must hit, and BM_FrameWithOneTween moves it.
    RectTransform* lastCell = nullptr;
};

// Callers construct a HeadlessApp first, because the canvas system is taken from the current
// engine. The 200 elements are the 20 rows and their 180 cells; the canvas and the column come on
// top.
Screenful BuildScreen() {
    Screenful s;
    GameObject* root = GameObject::Create<RectTransform>("Canvas");
    s.canvas = root->AddComponent<Canvas>();
    s.column = GameObject::Create<RectTransform>("Column", root->transform())->transformAs<RectTransform>();
    // With the anchors at opposite corners, sizeDelta is added to the parent's size, so -40 takes
    // 40 units off both width and height. The strip this leaves free is where BM_Raycast puts its
    // point, so a smaller margin could turn its misses into hits.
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
            // Widths run from 60 to 140, so the cells of a row differ. A row prefers 900 for its
            // cells plus eight gaps of 4, 932 in all.
            cell->gameObject()->AddComponent<LayoutElement>()->preferredWidth(60 + c * 10);
            // Columns 0, 3 and 6 are labels, 1, 4 and 7 are images with a button, and 2, 5 and 8
            // are plain images: 60 of each kind. The label in row 2, column 3 reads "Item 21".
            if (c % 3 == 0) {
                cell->gameObject()->AddComponent<Text>()->text("Item " + std::to_string(r * 9 + c));
            } else {
                cell->gameObject()->AddComponent<Image>()->sprite(SpriteAtlas::Get("circle"));
                if (c % 3 == 1) cell->gameObject()->AddComponent<Button>();
            }
            s.lastCell = cell;
        }
    }
    Engine::Current().GetModule<CanvasSystem>().Refresh();
    return s;
}

void BM_Raycast(benchmark::State& state) {
    HeadlessApp app;
    Screenful s = BuildScreen();
    app.Step(2);
    CanvasSystem& system = Engine::Current().GetModule<CanvasSystem>();
    // In the margin: every entry is tried and none is hit (the worst case).
    const glm::vec2 point(5.0f, 5.0f);
    Graphic* hit = nullptr;
    for (auto _ : state) {
        hit = system.Raycast(point);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["entries"] = double(system.raycastEntries().size());
    // A miss alone proves little, since an empty entry list would miss too, and quickly. So the
    // same system must also find something at the centre of the last cell, or the result is
    // reported as an error.
    if (hit || !system.Raycast(glm::vec2(s.lastCell->screenRect().center()))) state.SkipWithError("unexpected hits");
}

void BM_Layout200(benchmark::State& state) {
    HeadlessApp app;
    Screenful s = BuildScreen();
    CanvasSystem& system = Engine::Current().GetModule<CanvasSystem>();
    auto* group = s.column->gameObject()->GetComponent<VerticalLayoutGroup>();
    float spacing = 8;
    size_t allocations = 0;
    for (auto _ : state) {
        // The column is built with a spacing of 8, so the first pass sets 9, the next 8, and so
        // on. Each pass gets a value that differs from the one before and has a real change to lay
        // out.
        spacing = spacing == 8 ? 9 : 8;
        group->spacing(spacing);  // the whole tree lays out again
        // Only the layout pass is inside the allocation count; the time measured also includes
        // setting the spacing.
        allocations += TestSupport::AllocationsDuring([&] { system.UpdateLayout(); });
    }
    state.counters["allocs/iter"] = double(allocations) / double(state.iterations());
}

void BM_DrawListRebuild200(benchmark::State& state) {
    HeadlessApp app;
    [[maybe_unused]] Screenful s = BuildScreen();
    CanvasSystem& system = Engine::Current().GetModule<CanvasSystem>();
    size_t allocations = 0;
    for (auto _ : state) {
        // Marked again in each iteration, otherwise the later ones would ask for a list that
        // nothing had made stale. The list is then requested inside the allocation count, and
        // DoNotOptimize keeps the compiler from dropping the read.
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
    // One pass of the tween takes a second, which a long run outlasts, so it loops back and forth
    // to keep the cell moving up to the last measured frame.
    UITweens::AnchorPosX(*s.lastCell, 300, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // Ten frames go by first, so that the cost of starting the tween stays out of the count.
    app.Step(10);
    size_t allocations = 0;
    for (auto _ : state) {
        allocations += TestSupport::AllocationsDuring([&] { app.Step(); });
    }
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}

// Haptics that only count, as a device does: requests leave nothing behind.
class CountingHaptics : public Haptics {
public:
    void SetHapticsActive(bool value) override { active = value; }
    bool hapticsActive() const override { return active; }
    // Counts whether or not haptics are active; the flag is only stored and reported back.
    void Play(HapticPattern) override { ++played; }
    bool active = true;
    size_t played = 0;
};

// Twelve buttons (four shining, four bouncing, four held down and repeating, with the
// click sound) and four
// counters counting over a long time, so every frame moves something and changes the
// amounts shown.
void BM_FrameWithButtonsAndCounters(benchmark::State& state) {
    HeadlessApp app;
    // The casts to CountingHaptics further down rely on this being the installed service;
    // installing another one before them would make them invalid.
    Services::Install<CountingHaptics>();
    Brindo::BuildUISounds();
    GameObject* root = GameObject::Create<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    std::vector<Brindo::UI::PushButton*> held;
    for (int i = 0; i < 12; ++i) {
        Brindo::UI::Style::ButtonSpec options;
        options.name = "Button" + std::to_string(i);
        options.text = "PLAY";
        options.icon = i % 2 ? "coin" : "";
        // The index is captured by value and picks the button's role: 0 to 3 shine, 4 to 7 bounce,
        // 8 to 11 repeat while held.
        auto* button = Brindo::BuildPushButton(root->transform(), options, [i](Brindo::UI::PushButton& b) {
            b.m_isShining = i < 4;
            b.m_shineStartDelay = b.m_shinePauseDuration = 0.0f;
            b.m_shineDuration = 0.5f;
            b.m_isBouncing = i >= 4 && i < 8;
            b.m_bounceStartDelay = b.m_bouncePauseDuration = 0.1f;
            b.m_repeatOnHold = i >= 8;
            b.m_holdDelay = 0.1f;
            b.m_holdFrequency = 0.05f;
        });
        // Two columns, even indices on the left and odd on the right, with a row every 170 units.
        // Buttons 0 and 1 sit at 800, buttons 10 and 11 at -50, well above the counters, which
        // start at -400.
        button->rectTransform()->anchoredPosition(glm::vec2(i % 2 ? 240.0f : -240.0f, 800.0f - 170.0f * float(i / 2)));
        if (i >= 8) held.push_back(button);
    }
    std::vector<Brindo::UI::CurrencyCounter*> counters;
    for (int i = 0; i < 4; ++i) {
        Brindo::CounterOptions options;
        options.name = "Counter" + std::to_string(i);
        auto* counter = Brindo::BuildCurrencyCounter(root->transform(), options);
        counter->m_rectTransformParent->anchoredPosition(glm::vec2(0.0f, -400.0f - 120.0f * float(i)));
        counters.push_back(counter);
    }
    app.Step(2);
    // The pointers below are placed by the buttons' screen rectangles, so the canvas is brought up
    // to date before those are read.
    Engine::Current().GetModule<CanvasSystem>().Refresh();
    // Each held button gets a pointer id of its own, 0 to 3, so the four holds run side by side.
    // No pointer is released, as the holds must last through the measured frames.
    for (size_t i = 0; i < held.size(); ++i) Input::PointerDown(int(i), held[i]->rectTransform()->screenRect().center());
    // The target still fits a signed 32-bit integer. Spread evenly over 3600 seconds it is about
    // 555,555 a second, enough to change the amount at each frame.
    for (auto* counter : counters) counter->UpdateDisplay(2000000000, "", 3600.0f, true, "0");
    app.Step(120);  // every loop, repeat and pool warmed
    size_t allocations = 0;
    // Taken after the warm-up, so clicks/frame leaves out the requests made during those 120
    // frames.
    const size_t clicksBefore = static_cast<CountingHaptics&>(Services::haptics()).played;
    for (auto _ : state) allocations += TestSupport::AllocationsDuring([&] { app.Step(); });
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["clicks/frame"] =
        double(static_cast<CountingHaptics&>(Services::haptics()).played - clicksBefore) / double(state.iterations());
    // A hold or count that stopped part way would leave cheaper frames in the average, so either
    // one turns the result into an error.
    for (auto* button : held)
        if (!button->isHolding()) state.SkipWithError("a hold ended");
    for (auto* counter : counters)
        if (!counter->isCounting()) state.SkipWithError("a count ended");
}

} // namespace

// None of these sets an iteration count, so the library chooses it, and each loop body has to stay
// valid for however many rounds it gets.
BENCHMARK(BM_Raycast);
BENCHMARK(BM_Layout200);
BENCHMARK(BM_DrawListRebuild200);
BENCHMARK(BM_FrameWithOneTween);
BENCHMARK(BM_FrameWithButtonsAndCounters);
