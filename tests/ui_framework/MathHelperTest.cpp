/*
 * Pins down how amounts and numbers are turned into text, mostly through tables of inputs and
 * expected strings. The short notation and the format patterns are each run with two opposite
 * separator sets, so a hard-coded point or comma would fail. One test goes through the
 * application's current culture instead of passing a format.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/ApplicationManager.h"
#include "ui/framework/MathHelper.h"

using Brindo::UI::MathHelper;

namespace {

// Decimal separator first, then the one between thousands; the second set swaps them.
const Platform::NumberFormat kPoint{".", ","};
const Platform::NumberFormat kComma{",", "."};

} // namespace

TEST(MathHelper, ShortNotationOfAmounts) {
    // With three significant digits, the digits before the separator are counted first and the
    // rest become decimals. UINT64_MAX starts 18446..., so 18 leaves room for one decimal:
    // "18.4Qi".
    const struct {
        uint64_t value;
        const char* point;
        const char* comma;
    } cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1K", "1K"},
        {1200, "1.2K", "1,2K"},
        {1234, "1.23K", "1,23K"},      // four digits keep two decimals
        {1999, "1.99K", "1,99K"},      // cut, never rounded
        {10050, "10K", "10K"},         // five digits keep one: "10.0", without its zero
        {12345, "12.3K", "12,3K"},
        {123456, "123K", "123K"},      // six digits keep none
        {999999, "999K", "999K"},
        {1000000, "1M", "1M"},
        {1999999, "1.99M", "1,99M"},
        {1234567890, "1.23B", "1,23B"},
        {1234567890123ULL, "1.23T", "1,23T"},
        {UINT64_MAX, "18.4Qi", "18,4Qi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, kPoint), c.point) << c.value;
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, kComma), c.comma) << c.value;
    }
}

TEST(MathHelper, DigitRules) {
    // 123456 with five significant digits has 123 in front, which leaves two decimals, 45, and the
    // 6 is cut. In the last case the head alone is longer than the two digits asked for, and it is
    // still written whole.
    const struct {
        uint64_t value;
        int significant, decimals;
        const char* expected;
    } cases[] = {
        {12345, 5, 3, "12345"},  // short enough to be written whole
        {123456, 5, 3, "123.45K"},
        {1234, 3, 1, "1.2K"},    // fewer decimals asked for
        {1234, 3, 0, "1K"},
        {1234, 0, 3, "1K"},      // no significant digits: the head alone
        {123456789, 2, 3, "123M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, c.significant, c.decimals, kPoint), c.expected)
            << c.value << " " << c.significant << " " << c.decimals;
}

TEST(MathHelper, UsesTheCurrentCulture) {
    // Without a format argument the culture is read at each call, so switching it changes the next
    // result. It is static, so it is reset at the end for later tests.
    Brindo::ApplicationManager::currentCulture(Platform::CultureInfo{"fr-FR", "French (France)", kComma});
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 3), "1,23K");
    Brindo::ApplicationManager::currentCulture(Platform::CultureInfo{"en-US", "English (United States)", kPoint});
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 3), "1.23K");
    Brindo::ApplicationManager::currentCulture({});
}

TEST(MathHelper, NumberFormats) {
    // In the pattern, comma and point are fixed marks; the characters written come from the number
    // format. A value that rounds to zero loses its minus sign, as -0.2 shows.
    const struct {
        double value;
        const char* format;
        const char* point;
        const char* comma;
    } cases[] = {
        {12.4, "0", "12", "12"},
        {12.5, "0", "13", "13"},  // halves away from zero
        {-12.5, "0", "-13", "-13"},
        {-0.2, "0", "0", "0"},
        {1234567.0, "#,0", "1,234,567", "1.234.567"},
        {999.0, "#,##0", "999", "999"},
        {1.5, "0.00", "1.50", "1,50"},
        {0.05, "0.0", "0.1", "0,1"},
        {1234.5, "#,0.0", "1,234.5", "1.234,5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathHelper::FormatNumber(c.value, c.format, kPoint), c.point) << c.value << " " << c.format;
        EXPECT_EQ(MathHelper::FormatNumber(c.value, c.format, kComma), c.comma) << c.value << " " << c.format;
    }
}
