/*
 * Converts the catalogue's enums to their authored names and back by position: each table lists
 * its names in the order of the enum's values, so a value is its own index. ToString yields "?"
 * for a value outside the table, and the parsers yield nullopt for an unknown name. Adding or
 * moving an enum value needs the same change in its table.
 */
#include "data/CatalogueEnums.h"

#include <array>

namespace Brindo {

namespace {

constexpr std::array<std::string_view, 3> kContentTypes{"TYPE1", "TYPE2", "TYPE3"};
constexpr std::array<std::string_view, 3> kInstantiationTypes{"ON_CHARACTER", "FREE_ITEM", "FX"};
constexpr std::array<std::string_view, 7> kClaimTypes{"Shop", "RV", "Tournament", "Mission", "Premium", "VIP", "COUNT"};
constexpr std::array<std::string_view, 3> kBanners{"None", "Bottom", "Top"};

// The views returned point at string literals, so they stay valid for the whole run.
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int32_t value) {
    if (value < 0 || size_t(value) >= N) return "?";
    return names[size_t(value)];
}

// The match is exact, including case: "FX" gives index 2, "fx" gives nothing. Only the first count
// names are searched, and count must not exceed N.
template <class E, size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name, size_t count = N) {
    for (size_t i = 0; i < count; ++i)
        if (names[i] == name) return E(int32_t(i));
    return std::nullopt;
}

} // namespace

std::string_view ToString(UnlockableContentType value) { return NameAt(kContentTypes, int32_t(value)); }
std::string_view ToString(UnlockableContentInstantiationType value) { return NameAt(kInstantiationTypes, int32_t(value)); }
std::string_view ToString(ClaimType value) { return NameAt(kClaimTypes, int32_t(value)); }
std::string_view ToString(Banner value) { return NameAt(kBanners, int32_t(value)); }

std::optional<UnlockableContentType> ParseUnlockableContentType(std::string_view name) {
    return Find<UnlockableContentType>(kContentTypes, name);
}
std::optional<UnlockableContentInstantiationType> ParseInstantiationType(std::string_view name) {
    return Find<UnlockableContentInstantiationType>(kInstantiationTypes, name);
}
std::optional<ClaimType> ParseClaimType(std::string_view name) {
    // COUNT is 6, so the search covers indices 0 to 5 and stops before the table's last name.
    return Find<ClaimType>(kClaimTypes, name, size_t(ClaimType::COUNT));
}
std::optional<Banner> ParseBanner(std::string_view name) { return Find<Banner>(kBanners, name); }

} // namespace Brindo
