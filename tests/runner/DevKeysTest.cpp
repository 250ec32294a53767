// The developer's keys in the real game: the overlay of figures, and a level file changed on
// disk played anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SceneNames.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "platform/camera/Screen.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/mesh/MeshRenderer.h" // before Portal.h, which holds a handle to one
#include "gameplay/track/Portal.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/HeadlessReachability.h"
#include "platform/services/Services.h"
#include "runner/DevKeys.h"
#include "runner/DevOverlay.h"
#include "scenes/InitScene.h"
#include "scenes/LevelBuilder.h"
#include "scenes/Scenes.h"
#include "tests/data/TempDataFolder.h"

namespace fs = std::filesystem;
using Brindo::GameManager;
using Runner::DevKeys;

namespace {

// The real start-up to the main scene's menu, on a copy of the authored data that the test
// may change.
class DevKeysTest : public ::testing::Test {
protected:
    DevKeysTest() {
        std::string pattern = (fs::temp_directory_path() / "sb-devkeys-XXXXXX").string();
        m_assets = fs::path(::mkdtemp(pattern.data())) / "assets";
        fs::copy(Platform::Files::ResourcesPath(), m_assets, fs::copy_options::recursive);
        m_resources = Platform::Files::ResourcesPath();
        Platform::Files::SetResourcesPath(m_assets.string());
        Brindo::LevelBuilder::ClearCache();
        Platform::Services::Reset();
        Platform::Services::Install<Platform::HeadlessHaptics>();
        Platform::Services::Install<Platform::HeadlessReachability>();
        Platform::Screen::SetSize(1080, 1920);
        Brindo::LoadInitSceneData();
        Brindo::RegisterScenes();
        app.LoadScene(Brindo::SceneNames::kInitScene);
        keys = DevKeys::Install();
        EXPECT_TRUE(app.StepUntil([] { return InMenuWithALevel(); }, 900));
    }
    ~DevKeysTest() override {
        Platform::Input::Reset();
        Platform::Services::Reset();
        Brindo::LevelBuilder::ClearCache();
        Platform::Files::SetResourcesPath(m_resources);
        std::error_code ec;
        fs::remove_all(m_assets.parent_path(), ec);
    }

    static bool InMenuWithALevel() {
        const GameManager* game = GameManager::Instance();
        return game && game->level() && !game->inLoading() && game->gameState() == GameManager::GameState::InMenu;
    }
    void Press(Platform::InputKey key) {
        Platform::Input::SetKey(key, true);
        app.Step();
        Platform::Input::SetKey(key, false);
        app.Step();
    }
    // The first level's file with its first gate's gain changed (or replaced by `text`).
    void RewriteFirstLevel(float gain, const std::string& text = {}) {
        const std::string file = (m_assets / "levels/level_01.json").string();
        nlohmann::json level = nlohmann::json::parse(Platform::Files::ReadText(file).value_or("{}"));
        level["gates"][0]["gain"] = gain;
        ASSERT_TRUE(Platform::Files::WriteAtomic(file, text.empty() ? level.dump(2) : text));
    }
    static float FirstGateGain() {
        const auto gates = GameManager::Instance()->level()->gameObject()->GetComponentsInChildren<Brindo::Portal>();
        return gates.empty() ? -1.0f : gates.front()->gain();
    }

    Platform::Log::Capture log;
    TempDataFolder folder;
    Platform::HeadlessApp app;
    DevKeys* keys = nullptr;

private:
    fs::path m_assets;
    std::string m_resources;
};

TEST_F(DevKeysTest, TheOverlayKeyShowsTheFiguresAndHidesThem) {
    Runner::DevOverlay* overlay = keys->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->shown());
    Press(Platform::InputKey::Overlay);
    ASSERT_TRUE(overlay->shown());
    GameManager::Instance()->StartGame();
    app.StepSeconds(4.0);
    const std::string& text = overlay->text();
    for (const char* part : {" fps, frame ", " ms (worst ", "InGame, level 1 level_01", "speed ", " mph", "Road start",
                             "at ", " of ", "side ", "position "})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    Press(Platform::InputKey::Overlay);
    EXPECT_FALSE(overlay->shown());
}

TEST_F(DevKeysTest, TheReloadKeyPlaysTheChangedFileFromTheMenu) {
    const float authored = FirstGateGain();
    ASSERT_GT(authored, 0.0f);
    // In the menu: the level is built again at once.
    RewriteFirstLevel(authored + 7.0f);
    Press(Platform::InputKey::Reload);
    ASSERT_TRUE(app.StepUntil([] { return InMenuWithALevel(); }, 60));
    EXPECT_EQ(FirstGateGain(), authored + 7.0f);
    // During a ride: back to the menu behind the fade, then the new level.
    GameManager::Instance()->StartGame();
    app.StepSeconds(1.0);
    RewriteFirstLevel(authored + 9.0f);
    Press(Platform::InputKey::Reload);
    EXPECT_TRUE(app.StepUntil([&] { return InMenuWithALevel() && FirstGateGain() == authored + 9.0f; }, 600));
    // A broken file is reported and a plain road is played in its place.
    RewriteFirstLevel(0.0f, "{\"roads\": [");
    Press(Platform::InputKey::Reload);
    ASSERT_TRUE(app.StepUntil([] { return InMenuWithALevel(); }, 60));
    EXPECT_EQ(FirstGateGain(), -1.0f);
    EXPECT_TRUE(log.Contains("level_01.json"));
}

} // namespace
