#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ApplicationManager.h"
#include "app/ButtonNames.h"
#include "app/InitSceneManager.h"
#include "app/SceneNames.h"
#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "data/SavedDatas.h"
#include "gameplay/GameManager.h"
#include "platform/camera/Screen.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/mesh/RenderSettings.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/HeadlessReachability.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "scenes/Scenes.h"
#include "tests/data/TempDataFolder.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/UIStateReport.h"
#include "ui/menus/MainPanel.h"
#include "ui/rewards/ItemUnlockPopup.h"

// The real game from its first scene to the main menu, headless, with the authored
// configuration and catalogue (edited by the test first) and, when given, a save written
// before start. Read and driven as a script would: buttons found by name in the
// interface's state report and tapped at the centre of the rectangle it gives.
class MenuFixture : public ::testing::Test {
protected:
    using Edit = std::function<void(Brindo::GameConfig&, Brindo::GameAssets&)>;
    static constexpr uint32_t kNow = 1718006400;  // 2024-06-10

    MenuFixture() {
        Platform::Services::Reset();
        Platform::Services::Install<Platform::HeadlessReachability>();
        haptics = &Platform::Services::Install<Platform::HeadlessHaptics>();
        Platform::Screen::SetSize(540, 960);  // the window's default
        Platform::WallClock::Set(kNow);
        Platform::Random::InitState(1);
    }
    ~MenuFixture() override {
        app.reset();
        Platform::Input::Reset();
        Platform::Screen::SetSize(1080, 1920);
        Platform::WallClock::Reset();
        Platform::Services::Reset();
        Platform::Time::timeScale(1.0f);
        Platform::Time::fixedDeltaTime(0.02f);
        Platform::RenderSettings::Reset();
    }

    // The configuration and catalogue for the next start.
    void Author(const Edit& edit = {}) {
        auto config = Brindo::GameConfig::LoadFile(
            Platform::Files::Resource(std::string("config/") + Brindo::GameConfig::FILENAME));
        auto assets = Brindo::GameAssets::LoadFile(
            Platform::Files::Resource(std::string("config/") + Brindo::GameAssets::FILENAME));
        if (edit) edit(*config, *assets);
        Brindo::ApplicationManager::UseAuthoredData(std::move(config), std::move(assets));
        Brindo::RegisterScenes();
    }
    // Starts the game and steps until the menu is there and its level loaded.
    void Boot(const Edit& edit = {}) {
        Author(edit);
        app->LoadScene(Brindo::SceneNames::kInitScene);
        const bool shown = app->StepUntil([this] { return Ui()["panel"] == "MainPanel" && game() && game()->level(); }, 600);
        ASSERT_TRUE(shown) << "the menu didn't open";
    }
    // Boot, then the first start's gift claimed and the menu's show over.
    void BootAndClaim(const Edit& edit = {}) {
        Boot(edit);
        ASSERT_TRUE(StepUntilShown(std::string(Brindo::ButtonNames::kClaimVIP)));
        Tap(std::string(Brindo::ButtonNames::kClaimVIP));
        ASSERT_TRUE(app->StepUntil([] { return Ui()["popup"].is_null(); }, 300));
        Settle();
    }

    static nlohmann::json Ui() {
        Platform::GameObject* canvas = Platform::GameObject::Find("Canvas");
        auto* manager = canvas ? canvas->GetComponent<Brindo::UI::AUIManager>() : nullptr;
        return manager ? Brindo::UI::UIStateReport::Describe(*manager) : nlohmann::json();
    }
    // The reported button of this name; null when none is shown.
    static nlohmann::json Button(const std::string& name) {
        const nlohmann::json ui = Ui();
        if (ui.is_object())
            for (const auto& button : ui["buttons"])
                if (button["name"] == name) return button;
        return nullptr;
    }
    // Steps until the button is shown, then until what shows it has settled where it stays.
    bool StepUntilShown(const std::string& name, int maxFrames = 300) {
        if (!app->StepUntil([&] { return !Button(name).is_null(); }, maxFrames)) return false;
        Settle();
        return true;
    }
    static glm::vec2 ScreenPoint(glm::vec2 reference) {
        return reference / Platform::UI::Canvas::kReferenceResolution *
               glm::vec2(Platform::Screen::width(), Platform::Screen::height());
    }
    void Tap(const std::string& name) {
        const nlohmann::json button = Button(name);
        ASSERT_FALSE(button.is_null()) << name << " isn't shown";
        const auto& r = button["rect"];
        TapAt(ScreenPoint({r["x"].get<float>() + 0.5f * r["width"].get<float>(),
                           r["y"].get<float>() + 0.5f * r["height"].get<float>()}));
    }
    void TapAt(glm::vec2 screen) {
        Platform::Input::PointerDown(Platform::Input::kMouse, screen);
        app->Step();
        Platform::Input::PointerUp(Platform::Input::kMouse, screen);
        app->Step();
    }
    // A horizontal slide across the middle of the screen.
    void Slide() {
        glm::vec2 at = ScreenPoint({300.0f, 960.0f});
        Platform::Input::PointerDown(Platform::Input::kMouse, at);
        app->Step();
        for (int i = 0; i < 5; ++i) {
            at.x += 30.0f;
            Platform::Input::PointerMove(Platform::Input::kMouse, at);
            app->Step();
        }
        Platform::Input::PointerUp(Platform::Input::kMouse, at);
        app->Step();
    }
    void PressBack() {
        Platform::Input::SetKey(Platform::InputKey::Back, true);
        app->Step();
        Platform::Input::SetKey(Platform::InputKey::Back, false);
        app->Step();
    }
    // Long enough for any show or hide to end.
    void Settle() { app->StepSeconds(0.7); }

    static Brindo::GameManager* game() { return Brindo::GameManager::Instance(); }
    static Brindo::GameDatas& datas() { return Brindo::ApplicationManager::datas(); }
    static Brindo::UI::AUIManager* ui() {
        Platform::GameObject* canvas = Platform::GameObject::Find("Canvas");
        return canvas ? canvas->GetComponent<Brindo::UI::AUIManager>() : nullptr;
    }
    static Brindo::Scene::MainScene::UI::MainPanel* menu() {
        return ui() ? ui()->GetPanel<Brindo::Scene::MainScene::UI::MainPanel>() : nullptr;
    }
    static Brindo::Scene::MainScene::UI::ItemUnlockPopup* gift() {
        return ui() ? ui()->GetPopup<Brindo::Scene::MainScene::UI::ItemUnlockPopup>() : nullptr;
    }

    Platform::Log::Capture log;
    TempDataFolder folder;
    Platform::HeadlessHaptics* haptics = nullptr;
    std::unique_ptr<Platform::HeadlessApp> app = std::make_unique<Platform::HeadlessApp>();
};
