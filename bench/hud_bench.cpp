// One frame of the in-game display mid-ride, with everything on it moving: the coin counter
// counting, the level gauge following the rider, the rival scoring on the versus bar and
// the fever gauge burning (the rider's trail with it). The frame is the whole game's; heap
// allocations per frame are counted (the goal is none). The same frame with the display
// hidden gives its share.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/SceneNames.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/bot/AutoPlayer.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "scenes/InitScene.h"
#include "scenes/Scenes.h"
#include "tests/gameplay/BotRide.h"
#include "tests/support/AllocationCounter.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/menus/CircularFeverGauge.h"
#include "ui/menus/GamePanel.h"

using namespace Platform;
using Brindo::GameManager;
using Brindo::Scene::MainScene::UI::CircularFeverGauge;
using Brindo::Scene::MainScene::UI::GamePanel;

namespace {

constexpr float kLongFever = 3600.0f;  // seconds: fever lasts through the run
constexpr float kLongCount = 3600.0f;  // seconds: the coin counter counts through the run
constexpr double kWarmUp = 8.0;        // seconds

void BM_HUDFrameMidRide(benchmark::State& state) {
    BotRide ride("sb-bench-hud", 3.0);
    HeadlessApp& app = ride.app;
    GameObject* canvas = GameObject::Find("Canvas");
    auto* ui = canvas ? canvas->GetComponent<Brindo::UI::MainSceneUIManager>() : nullptr;
    GamePanel* panel = ui ? ui->GetPanel<GamePanel>() : nullptr;
    if (!panel || !panel->gameObject()->activeInHierarchy()) {
        state.SkipWithError("the in-game display isn't shown");
        return;
    }
    CircularFeverGauge* gauge = panel->m_circularFeverGauge.get();
    gauge->m_feverDuration = kLongFever;
    gauge->UpdateGaugeFill(1.0f, true, false);
    panel->m_currencyCounter->UpdateDisplay(2000000000, "", kLongCount, true, "0");
    // Fever started, and every effect has played a few times: its buffers are at their size.
    app.StepSeconds(kWarmUp);
    panel->m_currencyCounter->UpdateDisplay(2000000000, "", kLongCount, true, "0");
    // Without the display, for its share of the frame.
    if (state.range(0) == 0) panel->gameObject()->SetActive(false);

    const int32_t scoresBefore = panel->score(GamePanel::kPlayerScore) + panel->score(GamePanel::kOpponentScore);
    size_t allocations = 0;
    for (auto _ : state) allocations += TestSupport::AllocationsDuring([&] { app.Step(); });
    const double frames = double(state.iterations());
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["fever"] = gauge->feverModeActive() ? 1 : 0;
    state.counters["counting"] = panel->m_currencyCounter->isCounting() ? 1 : 0;
    state.counters["riding"] = BotRide::riding() ? 1 : 0;
    state.counters["scored"] =
        double(panel->score(GamePanel::kPlayerScore) + panel->score(GamePanel::kOpponentScore) - scoresBefore);
}

} // namespace

// Argument: 1 with the display shown, 0 with it hidden.
BENCHMARK(BM_HUDFrameMidRide)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(600);
