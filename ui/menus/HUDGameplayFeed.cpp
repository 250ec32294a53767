/*
 * Turns gameplay events and the rider's position into calls on the game panel. A level start
 * measures the road and plans the rival's ride, and while the level is in play each frame advances
 * the rider's progress, then feeds that progress to the rival. Coins, gates and the finisher
 * arrive as events of their own and reach the panel only while it is active in the hierarchy. The
 * riding flag ties these together: it goes up once the road is measured and comes down at the
 * level's end.
 */
#include "ui/menus/HUDGameplayFeed.h"

#include "app/ApplicationManager.h"
#include "data/GameConfig.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Portal.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/spline/BezierSpline.h"
#include "ui/menus/GamePanel.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

using GameState = GameManager::GameState;

Level* CurrentLevel() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->level() : nullptr;
}

} // namespace

void HUDGameplayFeed::Awake() {
    m_levelStart = GameManager::onLevelStart.Subscribe([this] { OnLevelStart(); });
    m_coin = CollectibleSoftCurrency::onSoftCurrencyCollected.Subscribe([this] { OnCoin(); });
    m_gate = Portal::onPortalConsumed.Subscribe([this](float before, float after) { OnGate(before, after); });
    m_stateEnter = GameManager::OnStateEnter.Subscribe([this](GameState state) { OnStateEnter(int32_t(state)); });
    m_levelEnd = GameManager::onLevelEnd.Subscribe([this](bool won) { OnLevelEnd(won); });
}

void HUDGameplayFeed::OnDestroy() {
    // The handlers capture this object, so they must not outlive it.
    m_levelStart.Cancel();
    m_coin.Cancel();
    m_gate.Cancel();
    m_stateEnter.Cancel();
    m_levelEnd.Cancel();
}

bool HUDGameplayFeed::Showing() const {
    const GamePanel* panel = m_panel.get();
    return panel && panel->gameObject()->activeInHierarchy();
}

void HUDGameplayFeed::OnLevelStart() {
    // Stays false through the early returns below, so a level without a first spline or a terminus
    // road gets no gauge or rival updates.
    m_riding = false;
    m_shownProgress = 0.0f;
    Level* level = CurrentLevel();
    const Platform::BezierSpline* first = level ? level->firstSpline() : nullptr;
    if (!first) return;
    const Platform::BezierSpline* last = nullptr;
    // When several roads are marked as terminus, the last one found with a spline sets the end.
    for (SplineConfig* road : level->gameObject()->GetComponentsInChildren<SplineConfig>())
        if (road->terminus && road->spline()) last = road->spline();
    if (!last) return;
    // The road's ends must be set before the pickups are placed, because At() below measures
    // positions along it.
    m_progress.Begin(first->GetPoint(0.0f), last->GetPoint(1.0f));

    // The rival meets the coins and the rows of gates that help, where they stand.
    m_pickups.clear();
    for (const CollectibleSoftCurrency* coin : level->gameObject()->GetComponentsInChildren<CollectibleSoftCurrency>())
        m_pickups.push_back({m_progress.At(coin->transform()->position()), kCoinScore});
    for (Portal* gate : level->gameObject()->GetComponentsInChildren<Portal>()) {
        // Only a gate with an empty row, or the front gate of its row, can add a pickup. It adds 5
        // once if any member of the row is a bonus, even when the front gate itself is not.
        const bool firstOfRow = gate->row.empty() || gate->row.front().get() == gate;
        bool helps = false;
        if (gate->row.empty()) helps = gate->IsBonus();
        for (const auto& ref : gate->row)
            if (const Portal* member = ref.get()) helps = helps || member->IsBonus();
        if (firstOfRow && helps) m_pickups.push_back({m_progress.At(gate->transform()->position()), kBonusGateScore});
    }
    m_rival.Plan(m_pickups, Platform::Random::NextUInt());
    m_riding = true;
}

void HUDGameplayFeed::Update() {
    if (!m_riding) return;
    const GameManager* manager = GameManager::Instance();
    const GameState state = manager ? manager->gameState() : GameState::InMenu;
    if (state != GameState::InGame && state != GameState::InFinisher) return;
    const Level* level = CurrentLevel();
    const PlayerController* rider = level ? level->player.get() : nullptr;
    if (!rider || rider->crashed()) return;
    // Progress advances before the panel check, so it keeps following the rider even without a
    // panel.
    const float progress = m_progress.Advance(rider->transform()->position());
    GamePanel* panel = m_panel.get();
    if (!panel) return;
    // Compared with the last value shown, so small moves add up: after 0.500, a move to 0.501
    // waits and 0.503 is sent.
    if (progress - m_shownProgress >= kGaugeStep) {
        m_shownProgress = progress;
        panel->OnLevelProgressionUpdate(progress);
    }
    // The rival moves on even while the panel is hidden; ScoreRival then drops the points gained.
    ScoreRival(m_rival.Advance(progress));
}

void HUDGameplayFeed::ScoreRival(int32_t gained) {
    if (gained > 0 && Showing()) m_panel->OnScoreChanged(false, gained);
}

void HUDGameplayFeed::OnCoin() {
    if (!Showing()) return;
    // The configured gain goes to the coin counter only; the score rises by a fixed 1 per coin.
    const int32_t gain = ApplicationManager::isInitialized() ? ApplicationManager::config().meta.softGainPerCollectible : 1;
    m_panel->OnCurrencyUpdate(gain);
    m_panel->OnScoreChanged(true, kCoinScore);
}

void HUDGameplayFeed::OnGate(float before, float after) {
    // A gate counts only when it raises the value: 3 to 5 gives one fever step and 5 points, 5 to
    // 3 gives nothing.
    if (!Showing() || !(after > before)) return;
    m_panel->UpdateFeverGauge();
    m_panel->OnScoreChanged(true, kBonusGateScore);
}

void HUDGameplayFeed::OnStateEnter(int32_t state) {
    if (GameState(state) == GameState::InFinisher && Showing()) m_panel->OnReachFinisher();
}

void HUDGameplayFeed::OnLevelEnd(bool won) {
    // Remembered before the flag is cleared, so a second end event for the same level changes
    // nothing.
    const bool wasRiding = m_riding;
    m_riding = false;
    if (!won || !wasRiding || !Showing()) return;
    m_progress.Finish();
    m_shownProgress = 1.0f;
    m_panel->OnLevelProgressionUpdate(1.0f);
    ScoreRival(m_rival.Finish());
}

} // namespace Brindo::Scene::MainScene::UI
