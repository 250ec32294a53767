#pragma once
#include <limits>
#include <string>

namespace Brindo {

// The values a number of a file may take: from `min` (or above it, with `aboveMin`) to
// `max`. Either side may be left open.
struct NumberRange {
    double min = std::numeric_limits<double>::lowest();
    double max = std::numeric_limits<double>::max();
    bool aboveMin = false;

    constexpr bool Contains(double value) const {
        return (aboveMin ? value > min : value >= min) && value <= max;
    }
    // The rule as a message: "must be between 1 and 179", "must not be negative"...
    std::string Describe() const;
};

} // namespace Brindo
