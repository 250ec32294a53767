#include "gameplay/track/GeneralNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Brindo {

std::string GeneralNumber::Format(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";

    // Shortest round-trip digits in scientific form: d[.ddd]e±XX.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string sign;
    std::string digits;
    for (size_t i = 0; i < e; ++i) {
        if (text[i] == '-') sign = "-";
        else if (text[i] != '.') digits += text[i];
    }

    if (exponent >= 15 || exponent < -4) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += "0";
        return out + std::to_string(magnitude);
    }
    if (exponent < 0) return sign + "0." + std::string(size_t(-exponent - 1), '0') + digits;
    const size_t whole = size_t(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

} // namespace Brindo
