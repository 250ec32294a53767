/*
 * Describes the running game as JSON for the state report named "game". Snapshot builds a new
 * description while a GameManager exists and otherwise returns the last one stored. GameManager
 * calls Keep as it goes away, so a report asked for afterwards still shows how the game ended.
 */
#include "gameplay/GameStateReport.h"

#include "app/ApplicationManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/rider/RiderItems.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/Transform.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"

namespace Brindo {

void GameStateReport::Register() {
    // The lambda captures nothing and calls a static method, so it can outlive the manager that
    // registered it.
    Platform::StateReport::Register("game", [] { return Snapshot(); });
}

nlohmann::json GameStateReport::Snapshot() {
    if (GameManager::Instance()) s_last = Live();
    return s_last;
}

void GameStateReport::Keep() {
    if (GameManager::Instance()) s_last = Live();
}

nlohmann::json GameStateReport::Live() {
    // Used without a null check: both callers test Instance() first.
    const GameManager* manager = GameManager::Instance();
    nlohmann::json out;
    out["state"] = GameManager::GameStateName(manager->gameState());
    out["levelIndex"] = manager->currentLevelIndex();
    out["loading"] = manager->inLoading();
    if (ApplicationManager::isInitialized()) {
        const auto& levels = ApplicationManager::assets().gameLevels;
        if (!levels.empty()) {
            const int count = int(levels.size());
            // The same wrapping as in the level load, so the name matches the level really made:
            // with 5 levels, index -1 gives slot 4. "levelIndex" above stays unwrapped.
            const int slot = ((manager->currentLevelIndex() % count) + count) % count;
            out["levelName"] = levels[size_t(slot)];
        }
    }
    const Platform::VirtualCamera* live = manager->currentVirtualCamera();
    out["liveCamera"] = live ? nlohmann::json(live->gameObject()->name()) : nlohmann::json();
    const Level* level = manager->level();
    out["coins"] = level ? level->softCurrencyCollected : 0;
    out["keys"] = level ? level->keyCollected : 0;
    // Stays null when there is no level or no player, which tells a reader that case from a rider
    // at rest.
    nlohmann::json rider = nullptr;
    if (const PlayerController* player = level ? level->player.get() : nullptr) {
        rider = nlohmann::json::object();
        rider["speed"] = player->speed();
        rider["crashed"] = player->crashed();
        rider["inAir"] = player->inAir();
        rider["rideEnded"] = player->rideEnded();
        const Platform::BezierWalker* walker = player->walker();
        // A missing walker reports 0, the same as the start of the road.
        rider["normalizedPosition"] = walker ? walker->normalizedT() : 0.0f;
        const Platform::BezierSpline* road = player->currentSpline();
        rider["road"] = road ? nlohmann::json(road->gameObject()->name()) : nlohmann::json();
        // Sideways on the road, + right.
        const Platform::Transform* moving = player->movingWidth();
        rider["sideOffset"] = moving ? moving->localPosition().x : 0.0f;
        // Without a RiderItems component the "items" key is left out rather than set to null.
        if (const auto* items = player->GetComponent<RiderItems>())
            rider["items"] = {{"outfit", items->look().outfit}, {"vehicle", items->look().vehicle}, {"trail", items->look().trail}};
    }
    out["rider"] = rider;
    return out;
}

} // namespace Brindo
