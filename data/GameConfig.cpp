/*
 * Loads the configuration, checks it and announces when it is ready. LoadFile gives each of the
 * six groups to its own function, which reads the members and calls Finish to refuse unknown ones;
 * some then test what a number range can't express. Validate is a separate step because it
 * compares indices with a loaded catalogue. Inititialize runs the callbacks of onInitialized and,
 * if remote settings are enabled, subscribes to their updates; m_isInitialized decides whether an
 * update does anything.
 */
#include "data/GameConfig.h"

#include "data/ConfigError.h"
#include "data/ConfigReader.h"
#include "data/GameAssets.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/services/WebAddress.h"

namespace Brindo {

namespace {

constexpr NumberRange kAtLeastOne{.min = 1};
// Frames per second: the physics step is derived from it, and at the rider's top speed a
// step must stay shorter than the thinnest trigger volume.
constexpr NumberRange kFrameRate{30, 240};
// Waits and durations of the interface, seconds: beyond these a screen seems frozen.
constexpr NumberRange kSeconds{0, 60};
// Shares are fractions: 20 percent is authored as 0.2, and 20 is refused.
constexpr NumberRange kShare{0, 1};
// The rider's start speed: it must move, and no faster than its top speed.
constexpr NumberRange kStartSpeed{1, GameSettings::kTopSpeed};
constexpr NumberRange kSensitivity{.min = 0.0, .max = 100.0, .aboveMin = true};
constexpr NumberRange kNotNegative{.min = 0.0};

void ReadApplication(ConfigReader r, ApplicationConfig& a) {
    r.Read("version", a.version);
    r.Read("targetFrameRate", a.targetFrameRate, kFrameRate); // the fixed step is derived from it
    // The field is an integer, so 1.5 is refused although it lies within kSeconds.
    r.Read("splashScreenDuration", a.splashScreenDuration, kSeconds);
    r.Read("enableShop", a.enableShop);
    r.Read("enableSettings", a.enableSettings);
    r.Read("enableRemoteSettings", a.enableRemoteSettings);
    r.Read("enableAds", a.enableAds);
    r.Read("enableFakeRV", a.enableFakeRV);
    r.Read("enableWinPanelUnlockItemGauge", a.enableWinPanelUnlockItemGauge);
    r.Read("enableBonusCardPanel", a.enableBonusCardPanel);
    r.Read("enableDailyGift", a.enableDailyGift);
    r.Read("enableOfflineEarning", a.enableOfflineEarning);
    r.Read("enablePostProcessing", a.enablePostProcessing);
    r.Read("showFullLevelName", a.showFullLevelName);
    r.Read("vibrationOnUpdateTick", a.vibrationOnUpdateTick);
    r.Read("vibrationOnUpdateResetTimer", a.vibrationOnUpdateResetTimer);
    r.Read("cohortGameplayVersion", a.cohortGameplayVersion);
    // May be absent, and then stays empty, which passes the address check below. levelArrayUse is
    // not read at all: it is derived at initialization, and authoring it makes Finish throw.
    r.Optional("rateUrl", a.rateUrl);
    r.Finish();
    if (!a.rateUrl.empty() && !Platform::IsWebAddress(a.rateUrl))
        r.Fail("rateUrl", "must be empty or an http:// or https:// address without spaces");
}

void ReadAds(ConfigReader r, AdsSettings& a) {
    r.Read("lifetimeCollectBeforeInterstitial", a.lifetimeCollectBeforeInterstitial);
    r.Read("delayBetweenInterstitials", a.delayBetweenInterstitials);
    r.Read("delayFirstInterstitial", a.delayFirstInterstitial);
    r.ReadEnum("banner", a.banner, ParseBanner);
    r.Read("useSmartBanner", a.useSmartBanner);
    r.Read("interstitialTestAdUnit", a.interstitialTestAdUnit);
    r.Read("rewardedVideoTestAdUnit", a.rewardedVideoTestAdUnit);
    r.Finish();
}

void ReadGame(ConfigReader r, GameSettings& g) {
    r.Read("playerStartSpeed", g.playerStartSpeed, kStartSpeed);
    r.Read("ragdollEjectForce", g.ragdollEjectForce, kNotNegative);
    r.Read("sensivity", g.sensivity, kSensitivity);
    r.Finish();
}

void ReadUI(ConfigReader r, UISettings& u) {
    // No range is needed to refuse -1 here: the field is unsigned, and the reader refuses what its
    // type can't hold.
    r.Read("softGainWithFreeRV", u.softGainWithFreeRV);
    r.Read("interstitialBeforeWinPanel", u.interstitialBeforeWinPanel);
    r.Read("fadeTransitionDuration", u.fadeTransitionDuration, kSeconds);
    r.Read("defaultCounterGainTimer", u.defaultCounterGainTimer, kSeconds);
    r.Read("defaultCounterLooseTimer", u.defaultCounterLooseTimer, kSeconds);
    r.Read("noThankBtnApparitionDelay", u.noThankBtnApparitionDelay, kSeconds);
    r.Read("gaugeMultiplierRVLoopDuration", u.gaugeMultiplierRVLoopDuration, kSeconds);
    r.Read("bonusCardAppearOnlyAfterSimpleCollect", u.bonusCardAppearOnlyAfterSimpleCollect);
    r.Read("bonusCardItemDropRate", u.bonusCardItemDropRate, kShare);
    r.Read("bonusCardGemBestGemDropRate", u.bonusCardGemBestGemDropRate, kShare);
    r.Read("bonusCardGemSmallRewardAvailableArray", u.bonusCardGemSmallRewardAvailableArray);
    r.Read("bonusCardGemBigRewardAvailableArray", u.bonusCardGemBigRewardAvailableArray);
    r.Read("keyRemainsInGamePanelOnGet", u.keyRemainsInGamePanelOnGet);
    r.Read("hideKeyInHudDelay", u.hideKeyInHudDelay, kSeconds);
    // Only the integer type is checked here. Whether the two indices name a real item depends on
    // the catalogue, so Validate decides that.
    r.Read("firstChestItemTypeIndex", u.firstChestItemTypeIndex);
    r.Read("firstChestItemIndex", u.firstChestItemIndex);
    r.Read("chestSmallCoinsGainArray", u.chestSmallCoinsGainArray);
    r.Finish();
    if (u.bonusCardGemSmallRewardAvailableArray.empty()) r.Fail("bonusCardGemSmallRewardAvailableArray", "must not be empty");
    if (u.bonusCardGemBigRewardAvailableArray.empty()) r.Fail("bonusCardGemBigRewardAvailableArray", "must not be empty");
    if (u.chestSmallCoinsGainArray.empty()) r.Fail("chestSmallCoinsGainArray", "must not be empty");
}

void ReadMeta(ConfigReader r, ProgressionSettings& m) {
    r.Read("onBoardingGameLevelToSkipCount", m.onBoardingGameLevelToSkipCount);
    r.Read("onBoardingCaptureLevelToSkipCount", m.onBoardingCaptureLevelToSkipCount);
    r.Read("levelCountToUnlockBonus", m.levelCountToUnlockBonus, kAtLeastOne);
    r.Read("levelEarning", m.levelEarning);
    r.Read("dailySoftCurrencyGiftValue", m.dailySoftCurrencyGiftValue);
    r.Read("softGainPerCollectible", m.softGainPerCollectible);
    r.Finish();
}

void ReadTheme(ConfigReader r, ThemeSettings& t) {
    // Any int32_t value passes here; the upper bound is the number of themes, which Validate gets
    // from the catalogue.
    r.Read("selectedTheme", t.selectedTheme);
    r.Read("levelCountBeforeNewTheme", t.levelCountBeforeNewTheme, kAtLeastOne);
    r.Finish();
}

} // namespace

std::unique_ptr<GameConfig> GameConfig::LoadFile(const std::string& path) {
    const nlohmann::json root = ConfigReader::ParseFile(path);
    // A throw from any group destroys the partly filled object, so a caller gets a complete
    // configuration or none.
    auto config = std::make_unique<GameConfig>();
    config->m_sourceFile = path;
    ConfigReader r(path, root);
    ReadApplication(r.Object("application"), config->application);
    ReadAds(r.Object("ads"), config->ads);
    ReadGame(r.Object("game"), config->game);
    ReadUI(r.Object("ui"), config->ui);
    ReadMeta(r.Object("meta"), config->meta);
    ReadTheme(r.Object("theme"), config->theme);
    r.Finish();
    return config;
}

void GameConfig::Validate(const GameAssets& assets) const {
    const int32_t type = ui.firstChestItemTypeIndex;
    const int32_t index = ui.firstChestItemIndex;
    // -1 in both skips the check. One -1 alone is an error: type 0 with index -1 passes the type
    // check and fails the index check, while type -1 with index 2 fails on the type.
    if (type != -1 || index != -1) {
        const auto& categories = assets.unlockableContentInfoArray;
        // The sign is tested before the cast, since size_t(-1) is a huge number. This check also
        // keeps the lookup in categories below within bounds.
        if (type < 0 || size_t(type) >= categories.size())
            throw ConfigError(m_sourceFile, "ui.firstChestItemTypeIndex",
                              "must be -1 (with ui.firstChestItemIndex -1) or a content category of the catalogue");
        const auto& items = categories[size_t(type)].unlockableContentArray;
        if (index < 0 || size_t(index) >= items.size())
            throw ConfigError(m_sourceFile, "ui.firstChestItemIndex",
                              "must be an item of category " + std::to_string(type) + " of the catalogue");
    }
    const int32_t selected = theme.selectedTheme;
    if (selected != -1 && (selected < 0 || size_t(selected) >= assets.themes.size()))
        throw ConfigError(m_sourceFile, "theme.selectedTheme", "must be -1 or a theme of the catalogue");
}

void GameConfig::Inititialize() {
    // Cleared first, or a repeated call would stop at the guard in OnRemoteSettingsUpdate.
    m_isInitialized = false;
    // Called directly, so the callbacks run before this method returns, whether or not remote
    // settings are enabled.
    OnRemoteSettingsUpdate();
    if (application.enableRemoteSettings)
        m_remoteSettingsSubscription =
            Platform::Services::remoteSettings().onUpdate.Subscribe([this] { OnRemoteSettingsUpdate(); });
}

void GameConfig::OnRemoteSettingsUpdate() {
    if (m_isInitialized) return;
    // Set before Raise so that a callback sees isInitialized() true, and a nested call returns at
    // the guard instead of raising again.
    m_isInitialized = true;
    // Only version 1 selects 1; 0, 2 or a negative version gives 0. This is worked out before
    // Raise so the callbacks read the final value.
    application.levelArrayUse = application.cohortGameplayVersion == 1 ? 1 : 0;
    Platform::Log::Info("GameConfig - OnRemoteSettingsUpdate()");
    onInitialized.Raise();
    // Dropping the callbacks keeps a later Inititialize from running them again.
    onInitialized.Clear();
}

void GameConfig::OnDisable() { m_remoteSettingsSubscription.Cancel(); }

} // namespace Brindo
