/*
 * Turns a UTF-8 text and a font's em metrics into line breaks, block sizes and glyph quads. One
 * line breaker serves wrapping, counting, preferred size and the best-fit search, so they agree on
 * where lines end. A build settles the size first, then breaks the text, then places each line in
 * the box and walks its glyphs with a pen. Line offsets are byte positions in the caller's text,
 * so they mean nothing without that same text.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/Font.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// An absolute amount in layout units, used for heights as well; it doesn't grow with the text
// size.
constexpr float kSlack = 1e-3f;  // rounding room when comparing widths

// Testing single bytes works on UTF-8, because the bytes of a multi-byte character are all 0x80 or
// above. A no-break space is therefore part of a word.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The glyph drawn for a code point; nullptr for characters that take no room.
const FontGlyph* GlyphFor(const Font& font, char32_t cp) {
    // The '\r' of a "\r\n" break stays at the end of its line, so it must measure and draw as
    // nothing.
    if (cp == '\r') return nullptr;
    if (cp == '\t') cp = ' ';
    return &font.Glyph(cp);
}

// Sums in em units and scales once at the end. `begin` and `end` must lie on character boundaries.
// Kerning counts only between neighbours inside the range, so the widths of two halves need not
// add up to the whole.
float Measure(const Font& font, std::string_view text, std::size_t begin, std::size_t end, float size) {
    float pen = 0;
    const FontGlyph* previous = nullptr;
    for (std::size_t pos = begin; pos < end;) {
        const FontGlyph* g = GlyphFor(font, Utf8::Next(text, pos));
        if (!g) continue;
        if (previous) pen += font.Kerning(*previous, *g);
        pen += g->advance;
        previous = g;
    }
    return pen * size;
}

// Breaks a text into lines, kept in `out` when given; the count and the widest line are
// known either way, so a measure needs no storage.
class LineBreaker {
public:
    // Keeps a reference to the font and a view of the text, so both must outlive the breaker.
    LineBreaker(const Font& font, std::string_view text, float size, float maxWidth, std::vector<TextLine>* out)
        : m_font(font), m_text(text), m_size(size), m_maxWidth(maxWidth), m_out(out) {}

    int count() const { return m_count; }
    float widest() const { return m_widest; }

    // Each newline ends a paragraph, and the text's end closes the last one: "A\n" gives two
    // lines, the second empty, and an empty text gives one empty line.
    void Run() {
        if (m_out) m_out->clear();
        m_count = 0;
        m_widest = 0;
        std::size_t start = 0;
        while (true) {
            std::size_t end = m_text.find('\n', start);
            if (end == std::string_view::npos) end = m_text.size();
            Paragraph(start, end);
            if (end == m_text.size()) break;
            start = end + 1;
        }
    }

private:
    // Measures the whole range from the line's start each time, so spaces between words and
    // kerning are included.
    bool Fits(std::size_t begin, std::size_t end) const {
        return m_maxWidth <= 0 || Measure(m_font, m_text, begin, end, m_size) <= m_maxWidth + kSlack;
    }

    // Leaves x and baseline at zero; Build fills them in once the block's size is known.
    void Emit(std::size_t begin, std::size_t end) {
        TextLine line;
        line.begin = begin;
        line.end = end;
        line.width = Measure(m_font, m_text, begin, end, m_size);
        ++m_count;
        m_widest = std::max(m_widest, line.width);
        if (m_out) m_out->push_back(line);
    }

    // Greedy wrap: `lineEnd` is the end of the last word accepted and `cursor` is where scanning
    // resumes. With characters 1 wide and a limit of 5, "aa bb cc" accepts "aa bb" (5), finds that
    // "cc" would reach 8, and emits bytes [0, 5) and then [6, 8). The space at the break belongs
    // to neither line.
    void Paragraph(std::size_t begin, std::size_t end) {
        std::size_t lineStart = begin, lineEnd = begin, cursor = begin;
        bool hasWord = false;
        while (cursor < end) {
            std::size_t wordStart = cursor;
            while (wordStart < end && IsSpace(m_text[wordStart])) ++wordStart;
            // Only spaces remain; `lineEnd` still marks the last word, so they stay out of the
            // line.
            if (wordStart == end) break;
            std::size_t wordEnd = wordStart;
            while (wordEnd < end && !IsSpace(m_text[wordEnd])) ++wordEnd;

            if (Fits(lineStart, wordEnd)) {
                lineEnd = cursor = wordEnd;
                hasWord = true;
            } else if (hasWord) {
                // The word that didn't fit isn't consumed: the next pass meets it again at the
                // start of an empty line, where it fits or gets split.
                Emit(lineStart, lineEnd);
                lineStart = cursor = wordStart;
                hasWord = false;
            } else {
                // Alone on its line and still too wide: split between characters,
                // keeping at least one so the loop always moves on.
                std::size_t fitEnd = wordStart;
                // With characters 1 wide and a limit of 4, "abcdef" emits "abcd"; "ef" then starts
                // the next line, where later words may join it.
                for (std::size_t pos = wordStart; pos < wordEnd;) {
                    std::size_t next = pos;
                    Utf8::Next(m_text, next);
                    if (fitEnd > wordStart && !Fits(lineStart, next)) break;
                    fitEnd = pos = next;
                }
                // Reached by a word of one character wider than the limit, which is kept whole.
                if (fitEnd >= wordEnd) {
                    lineEnd = cursor = wordEnd;
                    hasWord = true;
                } else {
                    Emit(lineStart, fitEnd);
                    lineStart = cursor = fitEnd;
                }
            }
        }
        // Runs even when no word was found, so a blank paragraph still takes up a line.
        Emit(lineStart, hasWord ? lineEnd : lineStart);
    }

    const Font& m_font;
    std::string_view m_text;
    float m_size;
    float m_maxWidth;
    std::vector<TextLine>* m_out;
    int m_count = 0;
    float m_widest = 0;
};

}  // namespace

float TextLayout::LineWidth(const Font& font, std::string_view text, float size) {
    return Measure(font, text, 0, text.size(), size);
}

std::vector<TextLine> TextLayout::BreakLines(const Font& font, std::string_view text, float size, float maxWidth) {
    std::vector<TextLine> lines;
    LineBreaker(font, text, size, maxWidth, &lines).Run();
    return lines;
}

int TextLayout::LineCount(const Font& font, std::string_view text, float size, float maxWidth) {
    LineBreaker breaker(font, text, size, maxWidth, nullptr);
    breaker.Run();
    return breaker.count();
}

// Spacing stretches only the steps between baselines, so a single line has the same height at any
// spacing. With ascent 0.8, descent -0.2, line height 1.2, size 10 and spacing 1, three lines take
// 10 * (1.0 + 2 * 1.2) = 34.
float TextLayout::BlockHeight(const Font& font, int lines, float size, float lineSpacing) {
    if (lines <= 0) return 0;
    return size * ((font.ascent() - font.descent()) + (lines - 1) * font.lineHeight() * lineSpacing);
}

void TextLayout::PreferredSize(const Font& font, std::string_view text, float size, float& width, float& height,
                               float lineSpacing) {
    LineBreaker breaker(font, text, size, 0, nullptr);
    breaker.Run();
    width = breaker.widest();
    height = BlockHeight(font, breaker.count(), size, lineSpacing);
}

float TextLayout::BestFitSize(const Font& font, std::string_view text, const TextLayoutSettings& s) {
    // Rounded inwards, so a range such as 10.5 to 10.9 holds no whole size (11 to 10) and gives
    // back 10.5.
    const int lo = static_cast<int>(std::ceil(s.minSize));
    const int hi = static_cast<int>(std::floor(s.maxSize));
    if (hi < lo) return std::max(s.minSize, 1.0f);
    const auto fits = [&](int size) {
        LineBreaker breaker(font, text, static_cast<float>(size), s.wrap ? s.width : 0, nullptr);
        breaker.Run();
        const float h = BlockHeight(font, breaker.count(), static_cast<float>(size), s.lineSpacing);
        return (s.width <= 0 || breaker.widest() <= s.width + kSlack) && (s.height <= 0 || h <= s.height + kSlack);
    };
    if (!fits(lo)) return static_cast<float>(lo);
    // `good` fits throughout and `bad` is a failed size or one past the range. From 10 to 40 with
    // 23 the largest fit, the sizes tried are 25, 17, 21, 23 and 24. This relies on every size
    // above a failing one failing too.
    int good = lo, bad = hi + 1;
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return static_cast<float>(good);
}

void TextLayout::Build(const Font& font, std::string_view text, const TextLayoutSettings& s, TextLayoutResult& out) {
    const float size = s.bestFit ? BestFitSize(font, text, s) : s.size;
    out.size = size;
    LineBreaker breaker(font, text, size, s.wrap ? s.width : 0, &out.lines);
    breaker.Run();
    out.width = breaker.widest();
    out.height = BlockHeight(font, static_cast<int>(out.lines.size()), size, s.lineSpacing);
    out.fits = (s.width <= 0 || out.width <= s.width + kSlack) && (s.height <= 0 || out.height <= s.height + kSlack);
    out.quads.clear();

    const float fh = HorizontalFactor(s.alignment), fv = VerticalFactor(s.alignment);
    // Blends two placements: a factor of 1 puts the block's top on the box's top, 0 puts its
    // bottom on the box's bottom. For y 0, box height 100 and block height 40, a factor of 0.5
    // gives a top of 70, so the block spans 30 to 70.
    const float top = s.y + fv * s.height + (1 - fv) * out.height;
    const float lineStep = font.lineHeight() * size * s.lineSpacing;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        TextLine& line = out.lines[i];
        // The spare width goes negative for a line wider than the box, or in a zero-width box; a
        // factor of 0.5 then lets it spill equally on both sides.
        line.x = s.x + fh * (s.width - line.width);
        line.baseline = top - font.ascent() * size - static_cast<float>(i) * lineStep;
        float pen = line.x;
        const FontGlyph* previous = nullptr;
        // Must step as Measure does, with the same skips, kerning and advances, or the quads would
        // drift from the line width used for alignment.
        for (std::size_t pos = line.begin; pos < line.end;) {
            const std::size_t start = pos;
            const FontGlyph* g = GlyphFor(font, Utf8::Next(text, pos));
            if (!g) continue;
            if (previous) pen += font.Kerning(*previous, *g) * size;
            if (g->HasQuad()) {
                out.quads.push_back({pen + g->planeLeft * size, line.baseline + g->planeBottom * size,
                                     pen + g->planeRight * size, line.baseline + g->planeTop * size,
                                     g->u0, g->v0, g->u1, g->v1, start, static_cast<int>(i)});
            }
            pen += g->advance * size;
            previous = g;
        }
    }
}

TextLayoutResult TextLayout::Build(const Font& font, std::string_view text, const TextLayoutSettings& settings) {
    TextLayoutResult result;
    Build(font, text, settings, result);
    return result;
}

}  // namespace Platform
