#pragma once
#include <string_view>

// Object names of the buttons that scripts and the bot look for in the interface's state
// report, and that the screens' templates give their buttons.
namespace Brindo::ButtonNames {

// The main menu.
inline constexpr std::string_view kStart = "StartButton";
inline constexpr std::string_view kShop = "ShopButton";
inline constexpr std::string_view kSettings = "SettingsButton";
// The gift popup.
inline constexpr std::string_view kClaim = "ClaimButton";
inline constexpr std::string_view kClaimVIP = "ClaimVIPButton";  // the reward-offer claim
inline constexpr std::string_view kAutoEquip = "AutoEquipButton";

} // namespace Brindo::ButtonNames
