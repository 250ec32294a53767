/*
 * Checks the game's two configuration files, both as shipped and with single faults put in, and
 * then what happens when a GameConfig is initialised. Loading goes through LoadFile for each file,
 * followed by Validate, which checks the configuration against the assets. For the faults, one
 * field of a shipped file is changed, the result is written to a temporary folder, and the
 * ConfigError must name that file and field. The initialisation tests use the shared Services
 * registry, so their fixture resets it around each test.
 */
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/ConfigError.h"
#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/services/HeadlessRemoteSettings.h"
#include "platform/services/Services.h"
#include "TempDataFolder.h"

using namespace Brindo;
using nlohmann::json;

namespace {

// The tests read the files in the source tree, so an edit to the shipped configuration can make
// them fail.
const std::string kConfigPath = std::string(SB_SOURCE_DIR) + "/assets/config/game_config.json";
const std::string kAssetsPath = std::string(SB_SOURCE_DIR) + "/assets/config/game_assets.json";

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Binary mode writes the text without changing line ends. The unnamed stream closes at the end of
// the statement, so the file is complete when this returns.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The message of the ConfigError thrown by `load`, or nullopt when it loads.
template <class Load>
std::optional<std::string> LoadError(Load load) {
    // Only a ConfigError counts as a proper refusal. An exception of another type passes through
    // and fails the test.
    try {
        load();
    } catch (const ConfigError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

} // namespace

TEST(GameConfig, ShippedFilesLoadAndAgree) {
    const auto config = GameConfig::LoadFile(kConfigPath);
    const auto assets = GameAssets::LoadFile(kAssetsPath);
    EXPECT_NO_THROW(config->Validate(*assets));

    EXPECT_TRUE(config->application.enableAds);
    EXPECT_TRUE(config->application.enableBonusCardPanel);
    EXPECT_TRUE(config->application.enableDailyGift);
    EXPECT_TRUE(config->application.enableShop);
    EXPECT_TRUE(config->application.enableSettings);

    ASSERT_EQ(assets->unlockableContentInfoArray.size(), 3u);
    // The order matters: category 0 must be the one placed on the character, 1 the free item and 2
    // the effect.
    const UnlockableContentInstantiationType kinds[] = {UnlockableContentInstantiationType::ON_CHARACTER,
                                                        UnlockableContentInstantiationType::FREE_ITEM,
                                                        UnlockableContentInstantiationType::FX};
    for (size_t i = 0; i < 3; ++i) {
        const UnlockableContentInfo& info = assets->unlockableContentInfoArray[i];
        EXPECT_EQ(info.unlockableContentInstantiationType, kinds[i]);
        EXPECT_GE(info.unlockableContentArray.size(), 8u);
        // Shop items and all others are counted apart. The minimums of 4 and 2 add up to 6, so the
        // check for 8 items in all still asks for more.
        int shop = 0, other = 0;
        for (const UnlockableContent& item : info.unlockableContentArray) {
            EXPECT_EQ(item.unlockableContentType, info.unlockableContentType);
            (item.claimType == ClaimType::Shop ? shop : other)++;
        }
        EXPECT_GE(shop, 4) << "category " << i;
        EXPECT_GE(other, 2) << "category " << i;
    }
    EXPECT_FALSE(assets->levels().empty());
    EXPECT_FALSE(assets->themes.empty());
}

TEST(GameConfig, NewRecordHoldsTheDefaults) {
    // Built without reading a file, so these are the values in the code. They differ from the
    // shipped ones in places: ads and the bonus card panel are off here and on there.
    const GameConfig c;
    EXPECT_EQ(c.application.version, "1.0");
    EXPECT_EQ(c.application.targetFrameRate, 60);
    EXPECT_TRUE(c.application.enableShop && c.application.enableSettings && c.application.enableDailyGift &&
                c.application.enableWinPanelUnlockItemGauge);
    EXPECT_FALSE(c.application.enableAds || c.application.enableRemoteSettings || c.application.enableBonusCardPanel ||
                 c.application.enableFakeRV || c.application.enablePostProcessing);
    EXPECT_FLOAT_EQ(c.application.vibrationOnUpdateTick, 0.5f);
    EXPECT_EQ(c.ads.lifetimeCollectBeforeInterstitial, 1);
    EXPECT_EQ(c.ads.banner, Banner::None);
    EXPECT_EQ(c.game.playerStartSpeed, 15);
    EXPECT_FLOAT_EQ(c.game.sensivity, 0.4f);
    EXPECT_EQ(c.ui.softGainWithFreeRV, 250u);
    EXPECT_FLOAT_EQ(c.ui.noThankBtnApparitionDelay, 3.5f);
    // The -1 and the empty coin list are fine in a new record but refused in a loaded file, as the
    // rows below show. A file therefore has to supply real values for them.
    EXPECT_EQ(c.ui.firstChestItemTypeIndex, -1);
    EXPECT_EQ(c.ui.firstChestItemIndex, -1);
    EXPECT_TRUE(c.ui.chestSmallCoinsGainArray.empty());
    EXPECT_EQ(c.meta.levelCountToUnlockBonus, 4);
    EXPECT_EQ(c.meta.dailySoftCurrencyGiftValue, 500u);
    EXPECT_EQ(c.meta.onBoardingLevelToSkipCount(), 0);
    EXPECT_EQ(c.theme.selectedTheme, -1);
    EXPECT_EQ(c.theme.levelCountBeforeNewTheme, 1);
    // Having values isn't the same as being initialised; the flag turns true in Inititialize.
    EXPECT_FALSE(c.isInitialized());
}

// Each case spoils one field of a shipped file; the error names the file and that field.
struct BadField {
    const char* file; // "config" or "assets"
    const char* pointer;
    std::optional<json> value; // nullopt removes the field
    // The same place as `pointer`, in the form the errors use: /themes/1/fogColor becomes
    // themes[1].fogColor.
    const char* field;
};

// GoogleTest prints a failing case's parameter with this, giving text such as config/ads/banner in
// place of raw bytes.
std::ostream& operator<<(std::ostream& out, const BadField& bad) { return out << bad.file << bad.pointer; }

class BadConfigField : public ::testing::TestWithParam<BadField> {};

TEST_P(BadConfigField, StopsWithFileAndField) {
    const BadField& bad = GetParam();
    const bool isConfig = std::string(bad.file) == "config";
    json doc = ReadJson(isConfig ? kConfigPath : kAssetsPath);
    const json::json_pointer pointer(bad.pointer);
    // Assigning through a pointer creates a key that isn't there, which is how /game/speedTypo
    // adds an unknown field. Removal goes through the parent and erases by key, so it works for
    // members of objects but not for entries of arrays.
    if (bad.value)
        doc[pointer] = *bad.value;
    else
        doc[pointer.parent_pointer()].erase(pointer.back());

    TempDataFolder folder;
    const std::string path = folder.File(isConfig ? "game_config.json" : "game_assets.json");
    WriteText(path, doc.dump(2));
    const auto error = LoadError([&] {
        // The spoiled file is paired with the shipped version of the other one, so any error has
        // to come from the change. Some faults show on loading and others only in Validate, so
        // both calls are inside.
        if (isConfig) {
            GameConfig::LoadFile(path)->Validate(*GameAssets::LoadFile(kAssetsPath));
        } else {
            const auto assets = GameAssets::LoadFile(path);
            GameConfig::LoadFile(kConfigPath)->Validate(*assets);
        }
    });
    ASSERT_TRUE(error) << "loaded with " << bad.pointer << " spoiled";
    EXPECT_NE(error->find(path), std::string::npos) << *error;
    // The separators on both sides make the match exact. With "application" as the field, an error
    // about application.enableAds would not count.
    EXPECT_NE(error->find(std::string(": ") + bad.field + ": "), std::string::npos) << *error;
}

// Rows cover missing, mistyped, unknown and out-of-range fields, and values that are wrong only
// next to the other file. Several sit just past a limit: 4294967296 is one more than 32 bits hold,
// a chest category of 3 is one past the last of the three shipped categories, and a speed of 301
// or a drop rate of 1.5 must be too high. A row that changes a position in a list, such as theme 1
// or item 3, needs the shipped list to be that long.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConfigField,
    ::testing::Values(
        BadField{"config", "/ui/firstChestItemIndex", std::nullopt, "ui.firstChestItemIndex"},
        BadField{"config", "/application", std::nullopt, "application"},
        BadField{"config", "/application/enableAds", json("yes"), "application.enableAds"},
        BadField{"config", "/game/sensivity", json("fast"), "game.sensivity"},
        BadField{"config", "/meta/levelEarning", json(1.5), "meta.levelEarning"},
        BadField{"config", "/meta/levelEarning", json(4294967296LL), "meta.levelEarning"},
        BadField{"config", "/ui/softGainWithFreeRV", json(-1), "ui.softGainWithFreeRV"},
        BadField{"config", "/ui/chestSmallCoinsGainArray/1", json("a"), "ui.chestSmallCoinsGainArray[1]"},
        BadField{"config", "/ads/banner", json("Middle"), "ads.banner"},
        BadField{"config", "/game/speedTypo", json(3), "game.speedTypo"},
        BadField{"config", "/meta/levelCountToUnlockBonus", json(0), "meta.levelCountToUnlockBonus"},
        BadField{"config", "/theme/levelCountBeforeNewTheme", json(0), "theme.levelCountBeforeNewTheme"},
        BadField{"config", "/theme/selectedTheme", json(4), "theme.selectedTheme"},
        BadField{"config", "/ui/bonusCardGemSmallRewardAvailableArray", json::array(),
                 "ui.bonusCardGemSmallRewardAvailableArray"},
        BadField{"config", "/ui/bonusCardGemBigRewardAvailableArray", json::array(), "ui.bonusCardGemBigRewardAvailableArray"},
        BadField{"config", "/ui/chestSmallCoinsGainArray", json::array(), "ui.chestSmallCoinsGainArray"},
        BadField{"config", "/ui/firstChestItemTypeIndex", json(-1), "ui.firstChestItemTypeIndex"},
        BadField{"config", "/ui/firstChestItemIndex", json(-1), "ui.firstChestItemIndex"},
        BadField{"config", "/ui/firstChestItemIndex", json(99), "ui.firstChestItemIndex"},
        BadField{"config", "/ui/firstChestItemTypeIndex", json(3), "ui.firstChestItemTypeIndex"},
        BadField{"config", "/application/targetFrameRate", json(0), "application.targetFrameRate"},
        BadField{"config", "/application/targetFrameRate", json(10), "application.targetFrameRate"},
        BadField{"config", "/game/playerStartSpeed", json(0), "game.playerStartSpeed"},
        BadField{"config", "/game/playerStartSpeed", json(301), "game.playerStartSpeed"},
        BadField{"config", "/game/sensivity", json(0), "game.sensivity"},
        BadField{"config", "/ui/fadeTransitionDuration", json(1e9), "ui.fadeTransitionDuration"},
        BadField{"config", "/ui/bonusCardItemDropRate", json(1.5), "ui.bonusCardItemDropRate"},
        BadField{"config", "/application/rateUrl", json("file:///etc/passwd"), "application.rateUrl"},
        BadField{"config", "/application/rateUrl", json("https://a.test/x --new-window"), "application.rateUrl"},
        BadField{"assets", "/gameLevels", json::array(), "gameLevels"},
        BadField{"assets", "/themes", json::array(), "themes"},
        BadField{"assets", "/themes/1/fogColor", json::array({1, 2, 0}), "themes[1].fogColor"},
        BadField{"assets", "/unlockableContentInfoArray/1/unlockableContentType", json("TYPE1"),
                 "unlockableContentInfoArray[1].unlockableContentType"},
        BadField{"assets", "/unlockableContentInfoArray/2/firstBuyPrice", json(-5),
                 "unlockableContentInfoArray[2].firstBuyPrice"},
        BadField{"assets", "/unlockableContentInfoArray/0/classicBuyPrice", json(-1),
                 "unlockableContentInfoArray[0].classicBuyPrice"},
        BadField{"assets", "/unlockableContentInfoArray/0/unlockableContentArray", json::array(),
                 "unlockableContentInfoArray[0].unlockableContentArray"},
        BadField{"assets", "/unlockableContentInfoArray/1/unlockableContentArray/3/claimType", json("COUNT"),
                 "unlockableContentInfoArray[1].unlockableContentArray[3].claimType"},
        BadField{"assets", "/unlockableContentInfoArray/2/unlockableContentArray/0/icon", std::nullopt,
                 "unlockableContentInfoArray[2].unlockableContentArray[0].icon"}));

TEST(GameConfig, MissingOrMalformedFileIsNamed) {
    TempDataFolder folder;
    const std::string missing = folder.File("nothing.json");
    auto error = LoadError([&] { GameConfig::LoadFile(missing); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(missing), std::string::npos);

    const std::string broken = folder.File("broken.json");
    // The text stops inside an object, so the parser itself has to fail.
    WriteText(broken, "{\"application\": {");
    error = LoadError([&] { GameAssets::LoadFile(broken); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(broken + ": not valid JSON"), std::string::npos) << *error;

    // This is valid JSON, so only the check on the root can refuse it. The two loaders take turns
    // here, which covers both with a broken file.
    WriteText(broken, "[1, 2]");
    error = LoadError([&] { GameConfig::LoadFile(broken); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("root must be a JSON object"), std::string::npos) << *error;
}

TEST(GameConfig, ItemTypesFollowTheirCategory) {
    const auto assets = GameAssets::LoadFile(kAssetsPath);
    // One item of the third category is given the first one's type in memory.
    // MatchItemTypesToCategories must put back TYPE3, taking the category's type as the right one.
    assets->unlockableContentInfoArray[2].unlockableContentArray[4].unlockableContentType = UnlockableContentType::TYPE1;
    assets->MatchItemTypesToCategories();
    EXPECT_EQ(assets->unlockableContentInfoArray[2].unlockableContentArray[4].unlockableContentType,
              UnlockableContentType::TYPE3);
}

class GameConfigInit : public ::testing::Test {
protected:
    // The registry outlives a single test, so it is reset before and after. A service installed by
    // one test would otherwise still be there for the next.
    void SetUp() override { Platform::Services::Reset(); }
    void TearDown() override { Platform::Services::Reset(); }
    // A member, so that this capture lasts for the whole test.
    Platform::Log::Capture m_quiet;
};

TEST_F(GameConfigInit, LevelArrayUseFollowsTheCohort) {
    // Only cohort 1 turns the level array on. Cohort 0 and the values outside that pair, 2 and -1,
    // must all give 0.
    for (const auto& [cohort, expected] : std::vector<std::pair<int, int>>{{1, 1}, {0, 0}, {2, 0}, {-1, 0}}) {
        GameConfig config;
        config.application.cohortGameplayVersion = cohort;
        // Starts at 7, which no case expects, so a field that Inititialize left alone would be
        // noticed.
        config.application.levelArrayUse = 7;
        config.Inititialize();
        EXPECT_EQ(config.application.levelArrayUse, expected) << "cohort " << cohort;
    }
}

TEST_F(GameConfigInit, CallbacksRunOnceInOrderAndLateOnesNever) {
    // Has to be installed before Inititialize, which subscribes to it.
    auto& remote = Platform::Services::Install<Platform::HeadlessRemoteSettings>();
    GameConfig config;
    // Off in a new record, and without it nothing is subscribed, as the last test shows.
    config.application.enableRemoteSettings = true;
    std::vector<int> order;
    auto first = config.onInitialized.Subscribe([&] { order.push_back(1); });
    auto second = config.onInitialized.Subscribe([&] { order.push_back(2); });

    Platform::Log::Capture log;
    // Both callbacks are expected to have run by the time this returns, before the test has raised
    // an update itself.
    config.Inititialize();
    EXPECT_TRUE(config.isInitialized());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("GameConfig - OnRemoteSettingsUpdate()"));

    // A later component tests the flag; anything it still adds never runs.
    auto late = config.onInitialized.Subscribe([&] { order.push_back(3); });
    // Emptied so that the check below sees only what the next update logs, and not the line from
    // the first round.
    log.Clear();
    // A further update must neither repeat callbacks 1 and 2 nor run the late 3, so the order
    // stays as it was.
    remote.RaiseUpdate();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(log.Contains("GameConfig - OnRemoteSettingsUpdate()"));
    // The subscription is still there although the update had no effect. It ends only with
    // OnDisable, so the two calls have to be paired.
    EXPECT_EQ(remote.onUpdate.count(), 1u);
    config.OnDisable();
    EXPECT_EQ(remote.onUpdate.count(), 0u);
}

TEST_F(GameConfigInit, RemoteSettingsOffMeansNoSubscription) {
    auto& remote = Platform::Services::Install<Platform::HeadlessRemoteSettings>();
    GameConfig config;
    config.Inititialize();
    // With the setting off the service is left alone even though it is installed.
    EXPECT_EQ(remote.onUpdate.count(), 0u);
}
