#include "TestFont.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/text/TextLayout.h"

using namespace Platform;

namespace {

std::vector<std::string> LineTexts(std::string_view text, const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

}  // namespace

TEST(TextMetrics, WidthIsAdvancesPlusKerningAndScalesWithSize) {
    const Font& font = TestFont();
    const float small = TextLayout::LineWidth(font, "mph", 20);
    const float large = TextLayout::LineWidth(font, "mph", 50);
    EXPECT_GT(small, 0);
    EXPECT_NEAR(large, small * 2.5f, 1e-3f);
    const float advances = font.Glyph('m').advance + font.Glyph('p').advance + font.Glyph('h').advance;
    EXPECT_NEAR(small, 20 * (advances + font.Kerning('m', 'p') + font.Kerning('p', 'h')), 1e-3f);

    // A kerned pair is narrower than its two advances.
    EXPECT_LT(font.Kerning('A', 'V'), -0.02f);
    EXPECT_LT(font.Kerning('T', 'o'), -0.02f);
    EXPECT_FLOAT_EQ(font.Kerning('m', 'm'), 0);
    EXPECT_NEAR(TextLayout::LineWidth(font, "AV", 10), 10 * (font.Glyph('A').advance + font.Glyph('V').advance + font.Kerning('A', 'V')), 1e-4f);

    // Vertical metrics of a normal Latin font.
    EXPECT_GT(font.ascent(), 0.6f);
    EXPECT_LT(font.descent(), -0.1f);
    EXPECT_NEAR(font.lineHeight(), font.ascent() - font.descent() + font.lineGap(), 1e-6f);
    EXPECT_NEAR(TextLayout::BlockHeight(font, 3, 10), 10 * (font.ascent() - font.descent() + 2 * font.lineHeight()), 1e-4f);
}

TEST(TextMetrics, MalformedUtf8MeasuresAsReplacementAndDoesNotOverrun) {
    const Font& font = TestFont();
    const std::string bad = "a\xC3";  // a lead byte cut off at the end
    EXPECT_GT(TextLayout::LineWidth(font, bad, 10), TextLayout::LineWidth(font, "a", 10));
    EXPECT_EQ(TextLayout::BreakLines(font, "\xF0\x9F", 10, 1).size(), 2u);  // two bad bytes, one per line
}

TEST(TextWrap, BreaksAtSpacesWithinTheWidth) {
    const Font& font = TestFont();
    struct Case {
        std::string text;
        std::string widthOf;  // wrap width = the width of this string (empty: no wrapping)
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", "", {""}},
        {"one line only", "", {"one line only"}},
        {"first\nsecond", "", {"first", "second"}},
        {"ends with a break\n", "", {"ends with a break", ""}},
        {"ab ab ab", "ab ab", {"ab ab", "ab"}},
        {"ab ab ab", "ab a", {"ab", "ab", "ab"}},
        {"ab ab ab ab", "ab ab a", {"ab ab", "ab ab"}},
        {"aa   bb", "aa ", {"aa", "bb"}},               // the run of spaces at the break goes
        {"  indented text", "  indented", {"  indented", "text"}},
        {"abcdefgh", "abc", {"abc", "def", "gh"}},     // a word too long for a line is split
        {"go abcdefgh", "abcd", {"go", "abcd", "efgh"}},
        {"LEVEL 12\nRANK 3 of 100", "RANK 3 of", {"LEVEL 12", "RANK 3 of", "100"}},
        {"WWW", "W", {"W", "W", "W"}},
    };
    const float size = 30;
    for (const Case& c : cases) {
        const float width = c.widthOf.empty() ? 0 : TextLayout::LineWidth(font, c.widthOf, size);
        const std::vector<TextLine> lines = TextLayout::BreakLines(font, c.text, size, width);
        EXPECT_EQ(LineTexts(c.text, lines), c.lines) << "'" << c.text << "' within '" << c.widthOf << "'";
        EXPECT_EQ(TextLayout::LineCount(font, c.text, size, width), int(c.lines.size())) << "'" << c.text << "'";
        for (const TextLine& l : lines) {
            EXPECT_NEAR(l.width, TextLayout::LineWidth(font, std::string_view(c.text).substr(l.begin, l.end - l.begin), size), 1e-3f);
            if (width > 0) {
                EXPECT_LE(l.width, width + 1e-3f);
            }
        }
    }
    // A single character wider than the width still gets its own line.
    EXPECT_EQ(LineTexts("MM", TextLayout::BreakLines(font, "MM", size, 1)), (std::vector<std::string>{"M", "M"}));
}

TEST(TextBestFit, PicksTheLargestWholeSizeThatFits) {
    const Font& font = TestFont();
    TextLayoutSettings s;
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 120;
    s.width = 400;
    s.height = 100;

    const std::string longText = "CONGRATULATIONS YOU WIN";
    const float size = TextLayout::BestFitSize(font, longText, s);
    EXPECT_LT(size, 120);
    EXPECT_EQ(size, std::floor(size));
    EXPECT_LE(TextLayout::LineWidth(font, longText, size), s.width);
    EXPECT_GT(TextLayout::LineWidth(font, longText, size + 1), s.width);

    // A short text is limited by the box's height, and by the largest size when it fits.
    EXPECT_EQ(TextLayout::BestFitSize(font, "OK", s), std::floor(100 / (font.ascent() - font.descent())));
    TextLayoutSettings roomy = s;
    roomy.height = 1000;
    EXPECT_EQ(TextLayout::BestFitSize(font, "OK", roomy), 120);

    // Wrapping lets the text take more lines at a larger size than one line allows.
    TextLayoutSettings wrapped = s;
    wrapped.wrap = true;
    wrapped.height = 300;
    const float wrappedSize = TextLayout::BestFitSize(font, longText, wrapped);
    EXPECT_GT(wrappedSize, size);
    const TextLayoutResult r = TextLayout::Build(font, longText, wrapped);
    EXPECT_EQ(r.size, wrappedSize);
    EXPECT_GT(r.lines.size(), 1u);
    EXPECT_TRUE(r.fits);

    // Nothing fits: the smallest size, reported as not fitting.
    TextLayoutSettings tiny = s;
    tiny.width = 5;
    EXPECT_EQ(TextLayout::BestFitSize(font, longText, tiny), 10);
    EXPECT_FALSE(TextLayout::Build(font, longText, tiny).fits);
}

TEST(TextPlacement, AlignmentPlacesLinesInTheBox) {
    const Font& font = TestFont();
    TextLayoutSettings s;
    s.size = 40;
    s.x = 100;
    s.y = 50;
    s.width = 600;
    s.height = 300;
    const std::string text = "coins\n1234";
    struct Case { TextAnchor anchor; float lineLeft0; float top; };
    const float w0 = TextLayout::LineWidth(font, "coins", 40);
    const float h = TextLayout::BlockHeight(font, 2, 40);
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 350},
        {TextAnchor::MiddleCenter, 100 + (600 - w0) / 2, 50 + (300 + h) / 2},
        {TextAnchor::LowerRight, 700 - w0, 50 + h},
    };
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        const TextLayoutResult r = TextLayout::Build(font, text, s);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_NEAR(r.lines[0].x, c.lineLeft0, 1e-3f) << int(c.anchor);
        EXPECT_NEAR(r.lines[0].baseline, c.top - font.ascent() * 40, 1e-3f) << int(c.anchor);
        EXPECT_NEAR(r.lines[0].baseline - r.lines[1].baseline, font.lineHeight() * 40, 1e-3f);
        ASSERT_EQ(r.quads.size(), 9u);  // one per visible character
        // Each quad is its glyph's plane box, scaled, at the pen position.
        const FontGlyph& c0 = font.Glyph('c');
        EXPECT_NEAR(r.quads[0].x0, r.lines[0].x + c0.planeLeft * 40, 1e-3f);
        EXPECT_NEAR(r.quads[0].y1, r.lines[0].baseline + c0.planeTop * 40, 1e-3f);
        EXPECT_EQ(r.quads[0].u0, c0.u0);
        EXPECT_EQ(r.quads[5].line, 1);
        EXPECT_EQ(r.quads[5].byte, 6u);
    }
}
