// One frame of the interface gallery with everything moving at once: the first panel's
// buttons shining, bouncing and one held down repeating, the coin counter counting, a
// popup over them and the processing overlay turning. The frame covers the interface's
// logic, layout and draw list; heap allocations per frame are counted (the goal is none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/ApplicationManager.h"
#include "app/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/InitScene.h"
#include "scenes/Scenes.h"
#include "app/InitSceneManager.h"
#include "tests/support/AllocationCounter.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/InformationPopup.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/PushButton.h"
#include "ui/gallery/GalleryController.h"

using namespace Platform;

namespace {

constexpr float kLongCount = 3600.0f;  // seconds: the coin counter counts through the run

void BM_GalleryFrame(benchmark::State& state) {
    Log::Capture quiet;
    HeadlessApp app;
    const auto folder = std::filesystem::temp_directory_path() / "sb-bench-gallery";
    std::filesystem::remove_all(folder);
    Files::SetPersistentDataPath(folder.string());
    Brindo::LoadInitSceneData();
    Brindo::RegisterScenes();
    Brindo::Scene::InitSceneManager::SetNextScene(std::string(Brindo::SceneNames::kGallery));
    app.LoadScene(Brindo::SceneNames::kInitScene);
    GameObject* canvas = nullptr;
    app.StepUntil([&] { return (canvas = GameObject::Find("Canvas")) != nullptr; }, 600);
    auto* manager = canvas ? canvas->GetComponent<Brindo::UI::AUIManager>() : nullptr;
    if (!manager) {
        state.SkipWithError("the gallery didn't open");
        return;
    }
    app.StepSeconds(1.0);

    GameObject* hold = GameObject::Find("HoldButton");
    Input::PointerDown(Input::kMouse, hold->transformAs<UI::RectTransform>()->screenRect().center());
    app.Step();  // pressed before the popup's veil covers it
    manager->GetTopCanvas<Brindo::UI::MoneyTopCanvas>()->m_softCounter->UpdateDisplay(2000000000, "", kLongCount, true,
                                                                                        "0");
    auto* popup = manager->OpenPopup<Brindo::UI::InformationPopup>(0.0f, false);
    popup->title("Daily gift");
    popup->message("Come back tomorrow for another gift!");
    manager->OpenProcessingPopup("Connecting...");
    app.StepSeconds(3.0);  // every loop started, every pool warmed

    auto* controller = GameObject::Find("Gallery")->GetComponent<Brindo::UI::Gallery::GalleryController>();
    const int holdsBefore = controller->holds();
    const UI::CanvasSystem& canvases = *Engine::FindModule<UI::CanvasSystem>();
    const uint64_t rebuildsBefore = canvases.rebuildCount();
    // The held button asks for a buzz at each repeat; the headless service's record of them
    // (for tests) stays in its room however long the run.
    size_t allocations = 0;
    for (auto _ : state) allocations += TestSupport::AllocationsDuring([&] { app.Step(); });
    const double frames = double(state.iterations());
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["rebuilds/frame"] = double(canvases.rebuildCount() - rebuildsBefore) / frames;
    state.counters["repeats/frame"] = double(controller->holds() - holdsBefore) / frames;
    Brindo::Scene::InitSceneManager::SetNextScene("");
}

} // namespace

BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMicrosecond);
