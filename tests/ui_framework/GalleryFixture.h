/*
 * Brings the whole app up without a window as far as the gallery scene, and gives tests a way to
 * look at it and touch it. Ui() takes a fresh snapshot of the interface, Button() picks one entry
 * from it, and Tap() turns that entry's rectangle into pointer input. Nothing moves unless a test
 * steps the app, so a snapshot is out of date after the next step.
 */
#pragma once
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ApplicationManager.h"
#include "app/SceneNames.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/HeadlessReachability.h"
#include "platform/services/Services.h"
#include "platform/input/Input.h"
#include "scenes/InitScene.h"
#include "scenes/Scenes.h"
#include "app/InitSceneManager.h"
#include "tests/data/TempDataFolder.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/UIStateReport.h"

// The real start-up leading to the gallery scene, read and driven through the interface's
// state report: buttons are found by name and tapped at the centre of the rectangle it gives.
class GalleryFixture : public ::testing::Test {
protected:
    GalleryFixture() {
        // Services, screen size and next scene are static state shared by all tests, so they are
        // set before the app loads anything and put back in the destructor.
        Platform::Services::Reset();
        Platform::Services::Install<Platform::HeadlessReachability>();
        Platform::Screen::SetSize(540, 960);  // the window's default: the report is in reference units
        Brindo::LoadInitSceneData();
        Brindo::RegisterScenes();
        // Has to be named before the init scene is loaded, since start-up goes on from there to
        // this scene.
        Brindo::Scene::InitSceneManager::SetNextScene(std::string(Brindo::SceneNames::kGallery));
        app.LoadScene(Brindo::SceneNames::kInitScene);
        const bool opened = app.StepUntil([] { return Ui()["panel"] == "ButtonsPanel"; }, 600);
        // A constructor can't use a fatal assertion, so a failed start is recorded and the test
        // body still runs.
        EXPECT_TRUE(opened) << "the gallery didn't open";
        Settle();
    }
    ~GalleryFixture() override {
        Brindo::Scene::InitSceneManager::SetNextScene("");
        Platform::Input::Reset();
        Platform::Screen::SetSize(1080, 1920);
        Platform::Services::Reset();
    }

    // Null until the canvas and its manager exist. Reading a key of that temporary gives null, so
    // the wait in the constructor just compares false and goes on.
    static nlohmann::json Ui() {
        Platform::GameObject* canvas = Platform::GameObject::Find("Canvas");
        auto* manager = canvas ? canvas->GetComponent<Brindo::UI::AUIManager>() : nullptr;
        return manager ? Brindo::UI::UIStateReport::Describe(*manager) : nlohmann::json();
    }
    // The reported button of this name; null when none is shown.
    static nlohmann::json Button(const std::string& name) {
        // Needs a running manager: a const null json can't be indexed by key.
        const nlohmann::json ui = Ui();
        for (const auto& button : ui["buttons"])
            if (button["name"] == name) return button;
        return nullptr;
    }
    // A missing button ends only this helper, not the calling test.
    void Tap(const std::string& name) {
        const nlohmann::json button = Button(name);
        ASSERT_FALSE(button.is_null()) << name << " isn't shown";
        const auto& r = button["rect"];
        // A rectangle with x 100 and width 440 has its centre at 320, which is 320 * 540 / 1080 =
        // 160 on the screen.
        const glm::vec2 reference(r["x"].get<float>() + 0.5f * r["width"].get<float>(),
                                  r["y"].get<float>() + 0.5f * r["height"].get<float>());
        const glm::vec2 screen = reference * glm::vec2(Platform::Screen::width(), Platform::Screen::height()) /
                                 glm::vec2(1080.0f, 1920.0f);
        // Press and release each get their own frame, so the app sees both states.
        Platform::Input::PointerDown(Platform::Input::kMouse, screen);
        app.Step();
        Platform::Input::PointerUp(Platform::Input::kMouse, screen);
        app.Step();
    }
    void PressBack() {
        Platform::Input::SetKey(Platform::InputKey::Back, true);
        app.Step();
        Platform::Input::SetKey(Platform::InputKey::Back, false);
    }
    // Long enough for any show or hide to end.
    void Settle() { app.StepSeconds(0.6); }

    // Declared first, so it captures before the app is built and until after it is destroyed.
    Platform::Log::Capture log;
    TempDataFolder folder;
    Platform::HeadlessApp app;
};
