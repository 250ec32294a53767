// One idle frame of each level-end screen, shown after a won level with everything on it
// moving: the win panel's turning rays, shining and bouncing offer and the no-thanks
// countdown; the chest room's nine idling chests; the bonus cards' bouncing cards. The frame
// is the whole game's; heap allocations per frame are counted (the goal is none).
#include <benchmark/benchmark.h>

#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "tests/gameplay/BotRide.h"
#include "tests/support/AllocationCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/rewards/BonusCardsPanel.h"
#include "ui/rewards/ChestRoomPanel.h"
#include "ui/rewards/WinPanel.h"

using namespace Platform;
using Brindo::GameManager;
using namespace Brindo::Scene::MainScene::UI;

namespace {

constexpr double kSettle = 6.0;  // seconds: every show and intro is over

void BM_LevelEndScreenIdleFrame(benchmark::State& state) {
    BotRide ride("sb-bench-rewards", 1.0);
    HeadlessApp& app = ride.app;
    // The bot goes: nothing taps the screens.
    if (GameObject* bot = GameObject::Find("AutoPlayer")) Object::Destroy(bot);
    GameObject* canvas = GameObject::Find("Canvas");
    auto* ui = canvas ? canvas->GetComponent<Brindo::UI::MainSceneUIManager>() : nullptr;
    GameManager* game = GameManager::Instance();
    if (!ui || !game) {
        state.SkipWithError("no game");
        return;
    }
    game->LevelWon();  // the win panel
    app.StepSeconds(1.0);
    Brindo::UI::AUIPanel* screen = ui->currentPanel();
    if (state.range(0) == 1) screen = ui->OpenPanel<ChestRoomPanel>(0.0f, false, true, false, false, true);
    if (state.range(0) == 2) screen = ui->OpenPanel<BonusCardsPanel>(0.0f, false, true, false, false, true);
    app.StepSeconds(kSettle);
    if (!screen || ui->currentPanel() != screen || !screen->gameObject()->activeInHierarchy()) {
        state.SkipWithError("the screen isn't shown");
        return;
    }
    size_t allocations = 0;
    for (auto _ : state) allocations += TestSupport::AllocationsDuring([&] { app.Step(); });
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}

} // namespace

// Argument: 0 the win panel, 1 the chest room, 2 the bonus cards.
BENCHMARK(BM_LevelEndScreenIdleFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Iterations(600);
