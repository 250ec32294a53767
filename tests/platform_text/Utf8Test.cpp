/*
 * Checks reading, validating, encoding and upper-casing of UTF-8 against literal byte strings.
 * Next reads from a position held by the caller and moves it forward, so the checks start it at 0
 * and look at how far it went. Append is checked by decoding what it wrote, which ties the two
 * directions together.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace Utf8 = Platform::Utf8;

namespace {

TEST(Utf8, DecodesEveryLengthAndRefusesMalformedSequences) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        char32_t first;   // the first code point read
        size_t length;    // the bytes it takes: one for a malformed sequence
    };
    const Case cases[] = {
        {"ascii", "A", true, U'A', 1},
        {"two bytes", "\xC3\xAB", true, U'\u00EB', 2},
        {"three bytes", "\xE2\x82\xAC", true, U'\u20AC', 3},
        {"four bytes", "\xF0\x9F\x9A\xB2", true, U'\U0001F6B2', 4},
        {"highest code point", "\xF4\x8F\xBF\xBF", true, U'\U0010FFFF', 4},
        {"a written replacement character", "\xEF\xBF\xBD", true, Utf8::kReplacement, 3},
        {"lone continuation", "\x80", false, Utf8::kReplacement, 1},
        {"cut off at the end", "\xC3", false, Utf8::kReplacement, 1},
        {"continuation missing", "\xC3\x28", false, Utf8::kReplacement, 1},
        {"overlong", "\xC0\xAF", false, Utf8::kReplacement, 1},
        {"surrogate", "\xED\xA0\x80", false, Utf8::kReplacement, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, Utf8::kReplacement, 1},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false, Utf8::kReplacement, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A written U+FFFD and a malformed sequence both read as kReplacement, so the code point
        // alone can't tell them apart; IsValid and the length, 3 against 1, do.
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid);
        // A malformed sequence must still move pos, by one byte only: after C3 28 it is 1, so the
        // next read starts at the intact 28.
        size_t pos = 0;
        EXPECT_EQ(Utf8::Next(c.text, pos), c.first);
        EXPECT_EQ(pos, c.length);
    }
    EXPECT_TRUE(Utf8::IsValid(""));
}

} // namespace

namespace {

// From à to þ a capital lies 0x20 below its letter, so é (C3 A9) becomes É (C3 89). ÷ falls inside
// that range without being a letter and needs its own exception.
TEST(Utf8, CapitalsOfAsciiAndLatin1LettersOnly) {
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {
        {"bob", "BOB"},
        {"\xC3\xA9l\xC3\xA8ve", "\xC3\x89L\xC3\x88VE"},               // élève
        {"\xC3\xA0\xC3\xBE", "\xC3\x80\xC3\x9E"},                     // à þ, the ends of the range
        {"\xC3\xB7 \xC3\x9F \xC3\xBF", "\xC3\xB7 \xC3\x9F \xC3\xBF"}, // ÷ ß ÿ: no Latin-1 capital
        {"x1-_!{", "X1-_!{"},
        {"\xE2\x82\xAC\xF0\x9F\x9A\xB2", "\xE2\x82\xAC\xF0\x9F\x9A\xB2"}, // beyond Latin-1: kept
        {"a\x80z", "A\xEF\xBF\xBDZ"},                                  // a stray byte is replaced
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::ToUpperLatin1(c.text), c.upper) << c.text;
}

TEST(Utf8, AppendEncodesWhatNextDecodes) {
    for (const char32_t cp : {U'A', U'\u00E9', U'\u20AC', U'\U0001F6B2', U'\U0010FFFF'}) {
        std::string text;
        Utf8::Append(text, cp);
        size_t pos = 0;
        EXPECT_EQ(Utf8::Next(text, pos), cp);
        EXPECT_EQ(pos, text.size());
    }
    // Surrogates have no UTF-8 form, so Append writes the three bytes of U+FFFD instead.
    std::string surrogate;
    Utf8::Append(surrogate, 0xD800);
    EXPECT_EQ(surrogate, "\xEF\xBF\xBD");
}

} // namespace
