#pragma once
#include <string_view>

// The product, as the player and the system see it.
namespace Brindo::Product {

// Names the data folder, its lock file and the window.
inline constexpr std::string_view kName = "switchback";

} // namespace Brindo::Product
