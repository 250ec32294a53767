/*
 * Sets up a headless app with recording services and a canvas for tests of single widgets, and
 * offers helpers that build a button and tap it through the input system. The constructor installs
 * the services and the screen size before it creates the app, and the destructor takes them down
 * in the opposite order. A test that needs the application manager calls StartApp itself,
 * optionally changing the loaded configuration first.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/ApplicationManager.h"
#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/HeadlessReachability.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ui/ButtonTemplate.h"
#include "tests/data/TempDataFolder.h"
#include "ui/framework/PushButton.h"

// A portrait canvas on a headless engine with headless services that record what they are
// asked; the application manager only when a test starts it.
class WidgetFixture : public ::testing::Test {
protected:
    explicit WidgetFixture(double frameSeconds = 1.0 / 60.0) {
        // Starts from an empty set, whatever an earlier test installed.
        Platform::Services::Reset();
        // The service belongs to Services and the fixture only points to it, so both pointers are
        // good until the Reset in the destructor.
        haptics = &Platform::Services::Install<Platform::HeadlessHaptics>();
        network = &Platform::Services::Install<Platform::HeadlessReachability>();
        Platform::Screen::SetSize(1080, 1920);
        app = std::make_unique<Platform::HeadlessApp>(frameSeconds);
        Platform::Engine::Current().GetModule<Platform::UI::EventSystem>();
        canvasObject = Platform::GameObject::Create<Platform::UI::RectTransform>("Canvas");
        canvasObject->AddComponent<Platform::UI::Canvas>();
        app->Step(2);  // past the first frame, which has no duration
    }
    ~WidgetFixture() override {
        // The app goes first, so objects destroyed with it can still reach the services.
        app.reset();
        Platform::Services::Reset();
    }

    // The application manager with the authored configuration, changed by `tweak`.
    Brindo::ApplicationManager* StartApp(bool rewardedAvailable = true,
                                         const std::function<void(Brindo::GameConfig&)>& tweak = {}) {
        auto config = Brindo::GameConfig::LoadFile(
            Platform::Files::Resource(std::string("config/") + Brindo::GameConfig::FILENAME));
        auto assets = Brindo::GameAssets::LoadFile(
            Platform::Files::Resource(std::string("config/") + Brindo::GameAssets::FILENAME));
        // An empty function tests as false, so the default leaves the configuration as loaded.
        // This is the last point where it can be changed, since the next statement moves it away.
        if (tweak) tweak(*config);
        // Handed over before the component is created, so that the manager finds its data when it
        // comes up.
        Brindo::ApplicationManager::UseAuthoredData(std::move(config), std::move(assets));
        return Platform::GameObject::Create("ApplicationManager")
            ->AddComponent<Brindo::ApplicationManager>(rewardedAvailable);
    }

    Brindo::UI::PushButton* MakeButton(const std::function<void(Brindo::UI::PushButton&)>& configure = {},
                                       const std::string& name = "Button") {
        Brindo::UI::Style::ButtonSpec options;
        options.name = name;
        options.text = "PLAY";
        return Brindo::BuildPushButton(canvasObject->transform(), options, configure);
    }

    // Worked out afresh at each call, so the pointer follows a button that was moved or scaled
    // between press and release.
    static glm::vec2 Centre(const Brindo::UI::PushButton* button) {
        return button->rectTransform()->screenRect().center();
    }
    // Input is delivered at the start of the next frame.
    void Press(const Brindo::UI::PushButton* button) {
        Platform::Input::PointerDown(Platform::Input::kMouse, Centre(button));
        app->Step();
    }
    // Takes its own button, so a test can press one and release over another.
    void Release(const Brindo::UI::PushButton* button) {
        Platform::Input::PointerUp(Platform::Input::kMouse, Centre(button));
        app->Step();
    }
    // Takes two frames, one for the press and one for the release, so the two never arrive in the
    // same frame.
    void Tap(const Brindo::UI::PushButton* button) {
        Press(button);
        Release(button);
    }

    // The log capture and the folder come before the app in this list, so they exist when the
    // engine starts and are destroyed after it.
    Platform::Log::Capture log;
    TempDataFolder folder;
    Platform::HeadlessHaptics* haptics = nullptr;
    Platform::HeadlessReachability* network = nullptr;
    // A pointer rather than a plain member, because it must be created after the services and
    // destroyed before they are reset.
    std::unique_ptr<Platform::HeadlessApp> app;
    Platform::GameObject* canvasObject = nullptr;
};
