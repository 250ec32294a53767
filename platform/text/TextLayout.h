#pragma once

#include "platform/text/TextAnchor.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Platform {

class Font;

// How a text is laid out. Lengths are in layout units (canvas units for the interface,
// world units for labels); `size` is the em size. The box has its lower-left corner at
// (x, y), y up; a zero-size box anchors the text on that point.
struct TextLayoutSettings {
    float size = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float x = 0, y = 0, width = 0, height = 0;
    bool wrap = false;          // break lines to stay within width (when width > 0)
    float lineSpacing = 1;      // multiplier of the font's line height
    bool bestFit = false;       // pick the largest whole size in [minSize, maxSize] that fits the box
    float minSize = 10, maxSize = 40;
};

// One laid-out line: bytes [begin, end) of the text (trailing spaces and the break left out).
struct TextLine {
    std::size_t begin = 0, end = 0;
    float width = 0;
    float x = 0;         // left end of the line
    float baseline = 0;
};

// A glyph's quad, in layout units, y up; (u0, v0) belongs to the corner (x0, y0).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    std::size_t byte;    // where its character starts in the text
    int line;
};

struct TextLayoutResult {
    float size = 0;      // the size used (after best fit)
    float width = 0;     // widest line
    float height = 0;    // from the first line's ascent to the last line's descent
    bool fits = true;    // the block fits the box (always true for a zero-size box)
    std::vector<TextLine> lines;
    std::vector<GlyphQuad> quads;
};

// Text metrics and line breaking on a font's em metrics. Works without a renderer.
class TextLayout {
public:
    // Advance width of one line of text (no breaks), kerning included, trailing spaces too.
    static float LineWidth(const Font& font, std::string_view text, float size);
    // Splits at newlines and, when maxWidth > 0, wraps at spaces; a word wider than
    // maxWidth is split between characters.
    static std::vector<TextLine> BreakLines(const Font& font, std::string_view text, float size, float maxWidth = 0);
    // How many lines BreakLines makes, without storing them.
    static int LineCount(const Font& font, std::string_view text, float size, float maxWidth = 0);
    // Block height of `lines` lines.
    static float BlockHeight(const Font& font, int lines, float size, float lineSpacing = 1);
    // Width and height without wrapping.
    static void PreferredSize(const Font& font, std::string_view text, float size, float& width, float& height,
                              float lineSpacing = 1);
    // The largest whole size in [minSize, maxSize] at which the text fits the box,
    // wrapping when settings.wrap; minSize when nothing fits.
    static float BestFitSize(const Font& font, std::string_view text, const TextLayoutSettings& settings);

    // Lines, their placement and glyph quads. Reuses `out`'s storage.
    static void Build(const Font& font, std::string_view text, const TextLayoutSettings& settings, TextLayoutResult& out);
    static TextLayoutResult Build(const Font& font, std::string_view text, const TextLayoutSettings& settings);
};

}  // namespace Platform
