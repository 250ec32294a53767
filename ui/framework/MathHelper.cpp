/*
 * Turns amounts into text in two ways: a short form with a letter suffix, and a form driven by a
 * small format pattern. Both work on the decimal digits as text and take their separators from a
 * NumberFormat; the first overload fetches it from the current culture.
 */
#include "ui/framework/MathHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/ApplicationManager.h"

namespace Brindo::UI {

std::string MathHelper::ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount) {
    return ConvertToEngineeringNotation(value, significantNumbers, decimalCount,
                                        ApplicationManager::currentCulture().numberFormat);
}

std::string MathHelper::ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount,
                                                     const Platform::NumberFormat& format) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    const int n = int(written.ptr - digits);
    if (n <= significantNumbers) return std::string(digits, size_t(n));

    // The leading group has one to three digits: 12345 has five, so 5 % 3 = 2 and the text starts
    // with "12".
    const int head = n % 3 == 0 ? 3 : n % 3;
    // Digits already spent on the head come off the allowance. With 3 significant and 2 decimals,
    // 12345 keeps one decimal ("12.3K") and 123456 none ("123K"); the clamp stops a negative
    // count.
    const int decimals = std::clamp(std::min(significantNumbers - head, decimalCount), 0, n - head);
    std::string text(digits, size_t(head));
    // The decimals without their trailing zeros; nothing left drops the separator too.
    int kept = decimals;
    while (kept > 0 && digits[head + kept - 1] == '0') --kept;
    if (kept > 0) text.append(format.decimalSeparator).append(digits + head, size_t(kept));
    const size_t group = size_t((n - 1) / 3);
    if (group < EndLetters.size()) text += EndLetters[group];
    return text;
}

std::string MathHelper::FormatNumber(double value, std::string_view formatText, const Platform::NumberFormat& format) {
    const size_t point = formatText.find('.');
    const std::string_view whole = formatText.substr(0, point);
    const int decimals = point == std::string_view::npos ? 0 : int(formatText.size() - point - 1);
    const bool grouped = whole.find(',') != std::string_view::npos;

    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * scale);  // half away from zero
    // NaN, infinity and a scaled value that overflows end here, so the digit code below sees
    // finite numbers.
    if (!std::isfinite(rounded)) return "0";
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
    std::string_view all(buffer, size_t(written.ptr - buffer));
    // At least one whole digit, then the decimals.
    std::string padded(size_t(std::max(0, decimals + 1 - int(all.size()))), '0');
    // 0.05 with "0.00" scales to 5 and is padded to "005", which splits into "0" and "05".
    padded += all;
    const std::string_view integral = std::string_view(padded).substr(0, padded.size() - size_t(decimals));
    const std::string_view fraction = std::string_view(padded).substr(padded.size() - size_t(decimals));

    std::string text;
    // A negative value that rounds to zero gets no minus sign: -0.001 with "0.00" gives "0.00".
    if (value < 0 && rounded != 0) text += '-';
    for (size_t i = 0; i < integral.size(); ++i) {
        if (grouped && i > 0 && (integral.size() - i) % 3 == 0) text += format.groupSeparator;
        text += integral[i];
    }
    if (decimals > 0) text.append(format.decimalSeparator).append(fraction);
    return text;
}

} // namespace Brindo::UI
