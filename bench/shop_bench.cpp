// The shop over the menu, and the item icons of its pages: building the icons' models at
// start; opening the shop (the page's buttons built, the stage switched on with
// the character dressed, and the first frame of the preview drawn) and one frame of it
// open with the preview turning by itself. The frames are the whole game's, with heap
// allocations per frame counted (the goal is none).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/SceneNames.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "app/ApplicationManager.h"
#include "scenes/InitScene.h"
#include "scenes/ItemIconStudio.h"
#include "scenes/Scenes.h"
#include "tests/support/AllocationCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/menus/MainPanel.h"
#include "ui/menus/shop/ShopPanel.h"

using namespace Platform;
using Brindo::Scene::MainScene::UI::MainPanel;
using Brindo::Scene::MainScene::UI::ShopPanel;

namespace {

// The game on a fresh data folder, at its menu with the first start's gift put away.
struct Menu {
    Log::Capture quiet;
    HeadlessApp app;
    Brindo::UI::MainSceneUIManager* ui = nullptr;

    Menu() {
        const auto folder = std::filesystem::temp_directory_path() / "sb-bench-shop";
        std::filesystem::remove_all(folder);
        Files::SetPersistentDataPath(folder.string());
        Brindo::LoadInitSceneData();
        Brindo::RegisterScenes();
        app.LoadScene(Brindo::SceneNames::kInitScene);
        app.StepUntil([this] {
            GameObject* canvas = GameObject::Find("Canvas");
            ui = canvas ? canvas->GetComponent<Brindo::UI::MainSceneUIManager>() : nullptr;
            return ui && ui->currentPanel() && ui->GetPanel<MainPanel>()->gameObject()->activeSelf();
        });
        app.StepSeconds(1.0);
        if (ui && ui->activePopup()) ui->CloseActivePopup(true);
        app.StepSeconds(1.0);
    }
    ShopPanel* Open() { return ui->OpenPanel<ShopPanel>(0.0f, true, true, true, false, true); }
    void Close() { ui->OpenPanel<MainPanel>(0.0f, true, true, false, true, true); }
};

void BM_ShopOpen(benchmark::State& state) {
    Menu menu;
    if (!menu.ui) {
        state.SkipWithError("no menu");
        return;
    }
    size_t buttons = 0;
    for (auto _ : state) {
        ShopPanel* shop = menu.Open();
        menu.app.Step();  // the page built and the preview's first frame
        buttons = shop->skinBtns().size();
        state.PauseTiming();
        menu.Close();
        menu.app.StepSeconds(0.5);
        state.ResumeTiming();
    }
    state.counters["buttons"] = double(buttons);
}

void BM_ShopFramePreviewTurning(benchmark::State& state) {
    Menu menu;
    if (!menu.ui) {
        state.SkipWithError("no menu");
        return;
    }
    ShopPanel* shop = menu.Open();
    shop->OnClickTabBtn(int32_t(state.range(0)));
    // Past the effect's first two spawns (two copies take turns, as each outlives the period);
    // turning by itself.
    menu.app.StepSeconds(5.0);
    const glm::quat before = shop->currentRotTfm()->localRotation();
    size_t allocations = 0;
    for (auto _ : state) allocations += TestSupport::AllocationsDuring([&] { menu.app.Step(); });
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["turning"] = shop->currentRotTfm()->localRotation() != before ? 1 : 0;
}

// What the item icons add to the start: every item's model built with its camera (the
// drawing is the renderer's, in the frame after the first), then all of it destroyed.
void BM_ItemIconStudio(benchmark::State& state) {
    Menu menu;
    if (!menu.ui) {
        state.SkipWithError("no menu");
        return;
    }
    for (auto _ : state) {
        Brindo::ItemIconStudio::Build(Brindo::ApplicationManager::assets());
        menu.app.Step();
        menu.app.Step();  // its cameras draw and its models go at the end of this frame
    }
}

} // namespace

BENCHMARK(BM_ItemIconStudio)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMillisecond)->Iterations(20);
// Argument: the tab (0 the outfits on the character, 1 a vehicle on its stand, 2 the trails).
BENCHMARK(BM_ShopFramePreviewTurning)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(600);
