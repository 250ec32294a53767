#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/CultureInfo.h"

namespace Brindo::UI {

// How the game writes amounts.
class MathHelper {
public:
    // Suffixes by group of three digits: "" for units, then thousands, millions...
    static constexpr std::array<const char*, 14> EndLetters{"",   "K",  "M",  "B",  "T",  "Qa", "Qi",
                                                            "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};

    // Short notation with the application's current culture: amounts of up to
    // `significantNumbers` digits as they are ("999"); longer ones keep their leading group
    // of digits and up to `decimalCount` more as decimals, cut (never rounded), without
    // trailing zeros, and the group's letter: 1234 -> "1.23K", 1999999 -> "1.99M".
    static std::string ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount);
    // The same with a given culture's number format ("1,23K" where decimals follow a comma).
    static std::string ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount,
                                                    const Platform::NumberFormat& format);

    // `value` after a numeric format text: '0' (or '#') digits, a ',' among them for
    // groups of thousands, then optionally '.' and the decimals, rounded half away from
    // zero: "0" -> "12", "#,0" -> "1,234", "0.00" -> "1.50". Separators are the culture's.
    static std::string FormatNumber(double value, std::string_view formatText, const Platform::NumberFormat& format);
};

} // namespace Brindo::UI
