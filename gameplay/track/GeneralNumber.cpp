/*
 * Formats a float by taking its shortest digits and decimal exponent from scientific text, then
 * placing the point itself.
 */
#include "gameplay/track/GeneralNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace Brindo {

std::string GeneralNumber::Format(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal too, so it gives "0" without a sign.
    if (value == 0.0f) return "0";

    // Shortest round-trip digits in scientific form: [-]d[.ddd]e±XX.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, size_t(result.ptr - buffer));
    const size_t e = text.find('e');
    // The exponent ends where the digits end (the buffer has no terminating zero).
    const char* sign = text.data() + e + 1;
    int exponent = 0;
    // from_chars accepts a minus but no leading plus, so the plus is skipped.
    std::from_chars(sign + (*sign == '+' ? 1 : 0), text.data() + text.size(), exponent);
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;

    std::string out(value < 0.0f ? "-" : "");
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out.append(".").append(digits, 1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits: 1.5e-5 becomes "1.5E-05".
        if (magnitude < 10) out += '0';
        return out + std::to_string(magnitude);
    }
    // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the digits.
    if (exponent < 0) return out.append("0.").append(size_t(-exponent - 1), '0').append(digits);
    const size_t whole = size_t(exponent) + 1;
    // 1200 has digits "12" and four whole places, so two zeros are added; 31.4 has "314" and two,
    // so the point goes after "31".
    if (digits.size() <= whole) return out.append(digits).append(whole - digits.size(), '0');
    return out.append(digits, 0, whole).append(".").append(digits, whole);
}

} // namespace Brindo
