/*
 * Words a number range as a message, leaving out a bound that still has its default limit and so
 * counts as open.
 */
#include "data/NumberRange.h"

#include <charconv>

namespace Brindo {

namespace {

// Plain digits, as short as reads back the same ("20", "0.01", "1000000").
std::string Text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string NumberRange::Describe() const {
    const bool openBelow = min == std::numeric_limits<double>::lowest();
    const bool openAbove = max == std::numeric_limits<double>::max();
    const std::string low = (aboveMin ? "above " : "at least ") + Text(min);
    // Tested first, so aboveMin has no effect while the lower side is open.
    if (openBelow) return openAbove ? "must be a number" : "must be at most " + Text(max);
    // A minimum of 0 gives "must not be negative", but with aboveMin it gives "must be above 0".
    if (openAbove) return min == 0.0 && !aboveMin ? "must not be negative" : "must be " + low;
    if (aboveMin) return "must be " + low + " and at most " + Text(max);
    return "must be between " + Text(min) + " and " + Text(max);
}

} // namespace Brindo
