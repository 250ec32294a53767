#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/CatalogueEnums.h"

namespace Brindo {

// The six groups of the configuration. Defaults are those of a new record; the shipped
// values come from assets/config/game_config.json.

struct ApplicationConfig {
    std::string version = "1.0";
    int32_t targetFrameRate = 60;
    int32_t splashScreenDuration = 0;
    bool enableShop = true;
    bool enableSettings = true;
    bool enableRemoteSettings = false;
    bool enableAds = false;
    bool enableFakeRV = false;
    bool enableWinPanelUnlockItemGauge = true;
    bool enableBonusCardPanel = false;
    bool enableDailyGift = true;
    bool enableOfflineEarning = false;
    bool enablePostProcessing = false;
    bool showFullLevelName = false;
    float vibrationOnUpdateTick = 0.5f;
    float vibrationOnUpdateResetTimer = 1.0f;
    int32_t cohortGameplayVersion = 0;
    // The page a positive answer to the rating prompt opens (http or https); empty: none.
    std::string rateUrl;
    // Derived at initialization from cohortGameplayVersion; not authored.
    int32_t levelArrayUse = 0;
};

struct AdsSettings {
    int32_t lifetimeCollectBeforeInterstitial = 1;
    float delayBetweenInterstitials = 0.0f;
    float delayFirstInterstitial = 0.0f;
    Banner banner = Banner::None;
    bool useSmartBanner = false;
    std::string interstitialTestAdUnit;
    std::string rewardedVideoTestAdUnit;

    bool isFirstInterstitial() const { return m_isFirstInterstitial; }
    void isFirstInterstitial(bool value) { m_isFirstInterstitial = value; }

private:
    bool m_isFirstInterstitial = false; // not stored
};

struct GameSettings {
    // The rider's top speed (displayed units): no gate takes it higher. At it the rider moves
    // less in a physics step than the thinnest trigger volume is deep, so none is skipped.
    static constexpr int32_t kTopSpeed = 300;

    int32_t playerStartSpeed = 15;
    float ragdollEjectForce = 0.0f;
    float sensivity = 0.4f;
};

struct UISettings {
    uint64_t softGainWithFreeRV = 250;
    bool interstitialBeforeWinPanel = true;
    float fadeTransitionDuration = 0.5f;
    float defaultCounterGainTimer = 1.5f;
    float defaultCounterLooseTimer = 1.0f;
    float noThankBtnApparitionDelay = 3.5f;
    float gaugeMultiplierRVLoopDuration = 0.9f;
    bool bonusCardAppearOnlyAfterSimpleCollect = false;
    float bonusCardItemDropRate = 0.2f;
    float bonusCardGemBestGemDropRate = 0.4f;
    std::vector<int32_t> bonusCardGemSmallRewardAvailableArray;
    std::vector<int32_t> bonusCardGemBigRewardAvailableArray;
    bool keyRemainsInGamePanelOnGet = true;
    float hideKeyInHudDelay = 2.0f;
    int32_t firstChestItemTypeIndex = -1;
    int32_t firstChestItemIndex = -1;
    std::vector<int32_t> chestSmallCoinsGainArray;
};

struct ProgressionSettings {
    int32_t onBoardingGameLevelToSkipCount = 0;
    int32_t onBoardingCaptureLevelToSkipCount = 0;
    int32_t levelCountToUnlockBonus = 4;
    int32_t levelEarning = 100;
    uint64_t dailySoftCurrencyGiftValue = 500;
    int32_t softGainPerCollectible = 1;

    int32_t onBoardingLevelToSkipCount() const { return onBoardingGameLevelToSkipCount; }
};

struct ThemeSettings {
    int32_t selectedTheme = -1;
    int32_t levelCountBeforeNewTheme = 1;
};

} // namespace Brindo
