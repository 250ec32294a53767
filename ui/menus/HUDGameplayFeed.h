#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/menus/RideProgress.h"
#include "ui/menus/RivalRide.h"

namespace Brindo::Scene::MainScene::UI {

class GamePanel;

// Tells the in-game display what happens on the road while it is shown: each coin picked
// up counts on its coin counter and in the player's score, each bonus gate adds a fever
// step and scores, the level gauge follows the rider toward the end of the last road, the
// rival's simulated ride scores for the opponent, and reaching the finisher starts its hint.
class HUDGameplayFeed : public Platform::Behaviour {
public:
    static constexpr int32_t kCoinScore = 1;
    static constexpr int32_t kBonusGateScore = 5;
    static constexpr float kGaugeStep = 0.002f;  // smaller moves of the level gauge wait

    // Authored.
    Platform::Ref<GamePanel> m_panel;

    const RideProgress& progress() const { return m_progress; }
    const RivalRide& rival() const { return m_rival; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Showing() const;
    void OnLevelStart();
    void OnCoin();
    void OnGate(float before, float after);
    void OnStateEnter(int32_t state);
    void OnLevelEnd(bool won);
    void ScoreRival(int32_t gained);

    RideProgress m_progress;
    RivalRide m_rival;
    std::vector<RivalRide::Pickup> m_pickups;
    float m_shownProgress = 0.0f;
    bool m_riding = false;
    Platform::Subscription m_levelStart, m_coin, m_gate, m_stateEnter, m_levelEnd;
};

} // namespace Brindo::Scene::MainScene::UI
