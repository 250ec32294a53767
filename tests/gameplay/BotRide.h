/*
 * Brings the game from its init scene to a given moment of a bot-driven ride, for tests that need
 * a ride in progress. The constructor does all the stepping; riding() then tells whether the ride
 * is still going.
 */
#pragma once
#include <filesystem>
#include <string>

#include "app/SceneNames.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/bot/AutoPlayer.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/core/Files.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "scenes/InitScene.h"
#include "scenes/Scenes.h"

// The real scenes on a fresh data folder with the bot riding, stepped `seconds` into level 1.
struct BotRide {
    // Declared before the app, so it is constructed first and destroyed last, and captures through
    // the app's whole life.
    Platform::Log::Capture quiet;
    Platform::HeadlessApp app;

    BotRide(const std::string& folderName, double seconds) {
        const auto folder = std::filesystem::temp_directory_path() / folderName;
        // The folder is emptied and set before the data and scenes load, so no earlier run's save
        // is picked up.
        std::filesystem::remove_all(folder);
        Platform::Files::SetPersistentDataPath(folder.string());
        Brindo::LoadInitSceneData();
        Brindo::RegisterScenes();
        app.LoadScene(Brindo::SceneNames::kInitScene);
        Brindo::AutoPlayer::Install(true, 0);
        // The seconds count from the moment InGame is reached. The result of this wait isn't
        // checked, so callers should ask riding().
        app.StepUntil([] {
            Brindo::GameManager* game = Brindo::GameManager::Instance();
            return game && game->gameState() == Brindo::GameManager::GameState::InGame;
        });
        app.StepSeconds(seconds);
    }

    static bool riding() {
        Brindo::GameManager* game = Brindo::GameManager::Instance();
        Brindo::Level* level = game ? game->level() : nullptr;
        return level && level->player && !level->player->crashed() &&
               game->gameState() == Brindo::GameManager::GameState::InGame;
    }
};
