#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Brindo {

// Content category; also the index of the category in the catalogue and in the save record.
enum class UnlockableContentType : int32_t { TYPE1 = 0, TYPE2 = 1, TYPE3 = 2 };

// How the shop previews and places the items of a category.
enum class UnlockableContentInstantiationType : int32_t { ON_CHARACTER = 0, FREE_ITEM = 1, FX = 2 };

// How an item is obtained. COUNT is the number of claim types.
enum class ClaimType : int32_t { Shop = 0, RV = 1, Tournament = 2, Mission = 3, Premium = 4, VIP = 5, COUNT = 6 };

// Banner placement of the ads group.
enum class Banner : int32_t { None = 0, Bottom = 1, Top = 2 };

// Names as authored in the configuration files.
std::string_view ToString(UnlockableContentType value);
std::string_view ToString(UnlockableContentInstantiationType value);
std::string_view ToString(ClaimType value);
std::string_view ToString(Banner value);

std::optional<UnlockableContentType> ParseUnlockableContentType(std::string_view name);
std::optional<UnlockableContentInstantiationType> ParseInstantiationType(std::string_view name);
// COUNT is not a claim type an item can have, so it is not accepted here.
std::optional<ClaimType> ParseClaimType(std::string_view name);
std::optional<Banner> ParseBanner(std::string_view name);

} // namespace Brindo
