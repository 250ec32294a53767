#pragma once
#include <string_view>

// Object names of the buttons that scripts and the bot look for in the interface's state
// report, and that the screens' templates give their buttons.
namespace Brindo::ButtonNames {

// The main menu.
inline constexpr std::string_view kStart = "StartButton";
inline constexpr std::string_view kShop = "ShopButton";
inline constexpr std::string_view kSettings = "SettingsButton";
inline constexpr std::string_view kVibrate = "VibrateButton";  // the vibration toggle
// The in-game display.
inline constexpr std::string_view kHome = "HomeButton";
// The gift popup.
inline constexpr std::string_view kClaim = "ClaimButton";
inline constexpr std::string_view kClaimVIP = "ClaimVIPButton";  // the reward-offer claim
inline constexpr std::string_view kAutoEquip = "AutoEquipButton";
// The win panel.
inline constexpr std::string_view kCollect = "CollectButton";
inline constexpr std::string_view kCollectVIP = "CollectVIPButton";  // the five-fold collect
inline constexpr std::string_view kWinNoThanks = "WinNoThanksButton";
// The lose popup.
inline constexpr std::string_view kRevive = "ReviveButton";
inline constexpr std::string_view kRetry = "RetryButton";
inline constexpr std::string_view kSkip = "SkipButton";
inline constexpr std::string_view kLoseNoThanks = "LoseNoThanksButton";
inline constexpr std::string_view kTryAgain = "TryAgainButton";  // the only button without offers
// The chest room: the chests are "ChestButton0" to "ChestButton8".
inline constexpr std::string_view kChestPrefix = "ChestButton";
inline constexpr std::string_view kExtraKeys = "ExtraKeysButton";  // three more keys, a reward offer
inline constexpr std::string_view kChestNoThanks = "ChestNoThanksButton";
// The bonus cards: the cards are "CardButton0" to "CardButton2", their free reveals
// "FreeRevealButton0" to "FreeRevealButton2".
inline constexpr std::string_view kCardPrefix = "CardButton";
inline constexpr std::string_view kFreeRevealPrefix = "FreeRevealButton";
inline constexpr std::string_view kGetCard = "GetCardButton";
inline constexpr std::string_view kContinue = "ContinueButton";

// The shop (its item buttons are named by the shop: "Shop_TYPE1" + index + "Btn", with
// "_RV" or "_VIP" after it in the big rows; the random unlock "Shop_UnlockRndBtn_TYPE1").
inline constexpr std::string_view kShopHome = "Shop_HomeBtn";
inline constexpr std::string_view kShopFreeCoins = "Shop_FreeCoinsBtn";
inline constexpr std::string_view kShopRandomUnlock = "Shop_UnlockRndBtn";  // before the shop names it
inline constexpr std::string_view kShopLeftArrow = "Shop_LeftArrowBtn";
inline constexpr std::string_view kShopRightArrow = "Shop_RightArrowBtn";
inline constexpr std::string_view kShopTab = "Shop_TabBtn";  // the shop adds the category's index

// The settings popup.
inline constexpr std::string_view kName = "NameButton";
inline constexpr std::string_view kVibration = "VibrationButton";
inline constexpr std::string_view kMusic = "MusicButton";
inline constexpr std::string_view kSound = "SoundButton";
inline constexpr std::string_view kClose = "CloseButton";  // of every closable popup
// The rating prompt: do you like the game, then rate it.
inline constexpr std::string_view kLikeYes = "LikeYesButton";
inline constexpr std::string_view kLikeNo = "LikeNoButton";
inline constexpr std::string_view kRate = "RateButton";
inline constexpr std::string_view kRateLater = "RateLaterButton";

} // namespace Brindo::ButtonNames
