#pragma once

#include "platform/text/FontGlyph.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform {

class Font;

// How the glyph atlas is built.
struct FontOptions {
    float emSize = 48;          // atlas pixels per em
    float spread = 8;           // distance (atlas pixels) kept on each side of the outline
    std::vector<char32_t> extraCodepoints;  // beyond the standard set; missing ones are skipped
};

struct FontLoadResult {
    std::shared_ptr<const Font> font;
    std::string error;  // set when font is empty
    explicit operator bool() const { return font != nullptr; }
};

// A TrueType font with a signed-distance glyph atlas covering printable ASCII,
// Latin-1 and a few symbols. Layout metrics are in em units.
class Font {
public:
    static constexpr const char* kSystemPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kPathVariable = "SWITCHBACK_FONT";

    // Loads `path`; an empty path means $SWITCHBACK_FONT, else the system font.
    // Never throws: a missing or broken file gives an error message.
    static FontLoadResult Load(std::string_view path = {}, const FontOptions& options = {});
    // The path Load() would use for an empty argument.
    static std::string ResolvePath(std::string_view path = {});

    // The shared font of the game, loaded on first use. When loading fails the error
    // is logged once and an empty font (no glyphs, sane metrics) stands in.
    static std::shared_ptr<const Font> Default();
    static void SetDefault(std::shared_ptr<const Font> font);

    // The code points every atlas covers.
    static std::vector<char32_t> StandardCodepoints();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return m_path; }
    bool empty() const { return m_glyphs.empty(); }
    float ascent() const { return m_ascent; }      // above the baseline, positive
    float descent() const { return m_descent; }    // below the baseline, negative
    float lineGap() const { return m_lineGap; }
    float lineHeight() const { return m_ascent - m_descent + m_lineGap; }
    // Widest outline an atlas can draw, in em.
    float maxOutlineWidth() const;

    // nullptr when the font lacks the code point.
    const FontGlyph* Find(char32_t codepoint) const;
    // The glyph, or the font's missing-glyph box.
    const FontGlyph& Glyph(char32_t codepoint) const;
    // Pair adjustment in em (negative pulls the two closer).
    float Kerning(const FontGlyph& left, const FontGlyph& right) const;
    float Kerning(char32_t left, char32_t right) const;

    const FontAtlasImage& atlas() const { return m_atlas; }
    const std::vector<FontGlyph>& glyphs() const { return m_glyphs; }
    float buildMilliseconds() const { return m_buildMilliseconds; }

private:
    struct Face;
    Font();
    static std::shared_ptr<const Font> MakeEmpty();
    bool Build(const FontOptions& options, std::string& error);

    std::string m_path;
    std::unique_ptr<Face> m_face;
    std::vector<FontGlyph> m_glyphs;
    std::unordered_map<char32_t, std::size_t> m_index;
    FontGlyph m_missing;
    FontAtlasImage m_atlas;
    float m_ascent = 0.93f, m_descent = -0.24f, m_lineGap = 0;
    float m_buildMilliseconds = 0;
};

}  // namespace Platform
