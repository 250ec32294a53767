#pragma once
#include <cctype>
#include <string>
#include <vector>

#include "../ui_menus/MenuFixture.h"
#include "gameplay/FXManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/LevelLoader.h"
#include "platform/core/Templates.h"
#include "scenes/LevelBuilder.h"
#include "ui/rewards/ItemUnlockGauge.h"
#include "ui/rewards/LosePopup.h"
#include "ui/rewards/WinPanel.h"

// Names a parameterized test by its case's `what`: "decline the retry" → DeclineTheRetry.
struct NameByWhat {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name;
        bool capital = true;
        for (const char c : std::string_view(info.param.what)) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                capital = true;
                continue;
            }
            name += capital ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            capital = false;
        }
        return name;
    }
};

// The real game on short fixture levels, so a level's end comes a few seconds after the
// start: "short", a straight road to the finish with one coin; "jump", a jump that needs
// 40 mph right after the start, so the rider (at 15) crashes at its lip.
class RewardsFixture : public MenuFixture {
protected:
    using WinPanel = Brindo::Scene::MainScene::UI::WinPanel;
    using LosePopup = Brindo::Scene::MainScene::UI::LosePopup;
    using GS = Brindo::GameManager::GameState;
    static constexpr const char* kShort = "fixture_short";
    static constexpr const char* kJump = "fixture_jump";

    // Boots on the fixture levels, played in this order, then claims the first gift.
    void BootOn(std::vector<std::string> levels, const Edit& edit = {}) {
        Boot([levels, edit](Brindo::GameConfig& config, Brindo::GameAssets& assets) {
            if (edit) edit(config, assets);
            assets.gameLevels = levels;
            Register(kShort, kShortLevel, float(config.game.playerStartSpeed));
            Register(kJump, kJumpLevel, float(config.game.playerStartSpeed));
        });
        // The first start's gift: the reward-offer claim, or the plain one without offers.
        const std::string vip(Brindo::ButtonNames::kClaimVIP), plain(Brindo::ButtonNames::kClaim);
        ASSERT_TRUE(app->StepUntil([&] { return Usable(vip) || Usable(plain); }, 300));
        Settle();
        Tap(Usable(vip) ? vip : plain);
        ASSERT_TRUE(app->StepUntil([] { return Ui()["popup"].is_null(); }, 300));
        Settle();
    }
    // The button is shown and can be used.
    static bool Usable(std::string_view name) {
        const nlohmann::json button = Button(std::string(name));
        return button.is_object() && button.value("usable", false);
    }
    bool StepUntilUsable(std::string_view name, int frames = 60 * 20) {
        return app->StepUntil([&] { return Usable(name); }, frames);
    }
    // The menu's start, then the ride to its end.
    void PlayToTheEnd() {
        Tap(std::string(Brindo::ButtonNames::kStart));
        ASSERT_TRUE(app->StepUntil([] { return game()->gameState() == GS::EndGame; }, 60 * 30)) << "the ride didn't end";
    }
    // Steps until the button can be tapped and stands still, then taps it.
    void TapWhenShown(std::string_view name) {
        ASSERT_TRUE(StepUntilUsable(name)) << name << " never came";
        Settle();
        Tap(std::string(name));
    }
    // Back in the menu with a level loaded and idle.
    bool StepUntilMenu(int frames = 60 * 20) {
        return app->StepUntil(
            [] { return Ui()["panel"] == "MainPanel" && game()->level() && !game()->inLoading() &&
                        game()->gameState() == GS::InMenu; },
            frames);
    }

    // From now on, each level loaded, with whether the fade covered the screen at the time.
    void WatchLoads() {
        m_loads = Brindo::GameManager::onLevelLoaded.Subscribe(
            [this] { loadsCovered.push_back(Brindo::FXManager::Instance()->onScreen()); });
    }
    std::vector<bool> loadsCovered;

    static WinPanel* win() { return ui()->GetPanel<WinPanel>(); }
    static LosePopup* lose() { return ui()->GetPopup<LosePopup>(); }
    static Brindo::PlayerController* rider() { return game()->level()->player.get(); }
    static std::string Text(std::string_view name) {
        const nlohmann::json button = Button(std::string(name));
        return button.is_object() ? button.value("text", std::string()) : std::string();
    }

private:
    Platform::Subscription m_loads;

    static void Register(const std::string& name, const char* text, float startSpeed) {
        Brindo::LevelLoader::Result result = Brindo::LevelLoader::LoadText(name + ".json", text, startSpeed);
        ASSERT_TRUE(result) << name << ": " << result.error;
        std::shared_ptr<const Brindo::LevelData> level = result.level;
        Platform::Templates::Register(name, [level](Platform::GameObject& root) { Brindo::LevelBuilder::Build(root, level); });
    }

    static constexpr const char* kCameras = R"("cameras": {
        "start": {"follow": "rider", "offset": [0, 2.2, -4.5], "lookAt": "riderBody", "fov": 50},
        "ride": {"follow": "rider", "offset": [0, 5.5, -9], "lookAt": "riderBody", "fov": 60},
        "finisher": {"follow": "rider", "offset": [4, 3, 0], "lookAt": "riderBody", "fov": 55},
        "won": {"follow": "rider", "offset": [3.5, 2.2, 5], "lookAt": "riderBody", "fov": 50},
        "closeUp": {"follow": "rider", "offset": [2.5, 1.2, -3], "lookAt": "riderBody", "fov": 45},
        "failed": {"follow": "pelvis", "space": "heading", "offset": [0, 6, -9], "lookAt": "pelvis", "fov": 60},
        "captures": [{"follow": "rider", "offset": [6, 2, 0], "lookAt": "riderBody", "fov": 55},
                     {"follow": "pelvis", "space": "heading", "offset": [0, 4, -8], "lookAt": "pelvis", "fov": 60}]})";
    static inline const std::string kShortText = std::string(R"({"firstRoad": "road",
        "roads": [{"name": "road", "terminus": true, "points": [[0, 0, 0], [0, 0, 12]]}],
        "coins": [{"road": "road", "from": 4, "to": 4, "count": 1}],
        )") + kCameras + "}";
    static inline const std::string kJumpText = std::string(R"({"firstRoad": "start",
        "roads": [{"name": "start", "points": [[0, 0, 0], [0, 0, 6], [0, 1, 9]]},
                  {"name": "air", "surface": false, "points": [[0, 1, 9], [0, 2.5, 13], [0, 0, 20]]},
                  {"name": "land", "terminus": true, "points": [[0, 0, 20], [0, 0, 40]]}],
        "switches": [{"road": "start", "at": 7.6, "to": "air", "point": {"road": "air", "at": 0.3},
                      "requiredSpeed": 40, "crashPoint": {"road": "air", "at": 2.0}},
                     {"road": "air", "at": 10.0, "to": "land", "point": {"road": "land", "at": 0.5}}],
        "landingTriggers": [{"road": "air", "at": 8.0}],
        )") + kCameras + "}";
    static inline const char* kShortLevel = kShortText.c_str();
    static inline const char* kJumpLevel = kJumpText.c_str();
};
