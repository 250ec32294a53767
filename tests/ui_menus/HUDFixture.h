/*
 * Boots the game headless for tests of the ride's display and gives them handles to it. The
 * constructor installs the services, loads the start data, registers and loads the scenes, then
 * steps frames until the level is ready; only then are `ui` and `panel` looked up. Tests go on
 * with Show, or with Ride when play must run. Services, input and time scale are shared beyond one
 * test, so the destructor resets them.
 */
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "app/ApplicationManager.h"
#include "app/SceneNames.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/HeadlessReachability.h"
#include "platform/services/Services.h"
#include "scenes/InitScene.h"
#include "scenes/Scenes.h"
#include "tests/data/TempDataFolder.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/menus/CircularFeverGauge.h"
#include "ui/menus/GamePanel.h"

// The real start-up up to the main scene with its first level loaded and waiting in the menu
// state; the in-game display is found through the scene's interface manager.
class HUDFixture : public ::testing::Test {
protected:
    using GameState = Brindo::GameManager::GameState;
    using GamePanel = Brindo::Scene::MainScene::UI::GamePanel;
    using CircularFeverGauge = Brindo::Scene::MainScene::UI::CircularFeverGauge;

    HUDFixture() {
        Platform::Services::Reset();
        haptics = &Platform::Services::Install<Platform::HeadlessHaptics>();
        Platform::Services::Install<Platform::HeadlessReachability>();
        Platform::Screen::SetSize(1080, 1920);
        Brindo::LoadInitSceneData();
        Brindo::RegisterScenes();
        app.LoadScene(Brindo::SceneNames::kInitScene);
        const bool loaded = app.StepUntil(
            [] {
                // The manager is tested for null first because this already runs in the early
                // frames, when the main scene may not exist yet.
                const Brindo::GameManager* game = Brindo::GameManager::Instance();
                return game && game->level() && !game->inLoading() && game->gameState() == GameState::InMenu &&
                       Platform::GameObject::Find("Canvas");
            },
            900);
        // A constructor can't use the ASSERT macros, so a failed start is only recorded here, and
        // the lookups below fall back to null.
        EXPECT_TRUE(loaded) << "the main scene didn't load its level";
        Platform::GameObject* canvas = Platform::GameObject::Find("Canvas");
        ui = canvas ? canvas->GetComponent<Brindo::UI::MainSceneUIManager>() : nullptr;
        panel = ui ? ui->GetPanel<GamePanel>() : nullptr;
        EXPECT_NE(panel, nullptr);
    }
    ~HUDFixture() override {
        Platform::Input::Reset();
        Platform::Services::Reset();
        Platform::Time::timeScale(1.0f);
    }

    static Brindo::GameDatas& datas() { return Brindo::ApplicationManager::datas(); }
    static Brindo::GameManager& game() { return *Brindo::GameManager::Instance(); }
    static Brindo::Level& level() { return *game().level(); }
    CircularFeverGauge& gauge() const { return *panel->m_circularFeverGauge; }

    // Opens the display the way the menu does; `settle` lets its show end.
    void Show(bool settle = true) {
        ui->OpenPanel<GamePanel>(0.0f, false, true, false, false, true);
        if (settle) app.StepSeconds(panel->m_showDuration + 0.05);
    }
    // The display, then play.
    void Ride() {
        // The display's show has ended before play starts. The single frame after StartGame lets
        // the scene update once in the started state before a test looks at it.
        Show();
        game().StartGame();
        app.Step();
    }

    // Declared before `app`, so the log capture and the temporary folder exist when the app is
    // made and are still there when it is destroyed.
    Platform::Log::Capture log;
    TempDataFolder folder;
    Platform::HeadlessHaptics* haptics = nullptr;
    Platform::HeadlessApp app;
    Brindo::UI::MainSceneUIManager* ui = nullptr;
    GamePanel* panel = nullptr;
};
