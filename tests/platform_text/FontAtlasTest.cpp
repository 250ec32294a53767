/*
 * Checks the font's distance atlas and how fonts are found and loaded. The atlas tests read the
 * shared test font: which characters it has, where their rectangles lie and what distances are
 * stored inside and outside the strokes. The loading tests feed bad files to Font::Load() and
 * follow the path from argument to environment variable to system font. The last one changes the
 * environment and the default font, which are shared by the whole process, so it puts both back
 * before it ends.
 */
#include "TestFont.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/text/TextLayout.h"

using namespace Platform;

namespace {

// Atlas value at the middle of a glyph's outline box (in its plane bounds).
int ValueAtGlyphCentre(const Font& font, const FontGlyph& g, float fx = 0.5f, float fy = 0.5f) {
    // The fractions run from the rectangle's lower left corner and must stay below 1, since 1
    // would land just past the glyph.
    const int x = g.atlasX + static_cast<int>(fx * g.atlasWidth);
    const int y = g.atlasY + static_cast<int>(fy * g.atlasHeight);
    return font.atlas().pixels[static_cast<std::size_t>(y) * font.atlas().width + x];
}

std::string TempFile(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("switchback_" + name);
    // The unnamed stream is closed at the end of this statement, so the bytes are on file before
    // the path is returned. Binary mode keeps them unchanged, and a file left by an earlier run is
    // overwritten.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

}  // namespace

TEST(FontAtlas, CoversPrintableAsciiAndTheGameSymbols) {
    const Font& font = TestFont();
    // Runs from the space to 0x7E. The space has an advance but nothing to draw, so it is the one
    // character here without a quad.
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        const FontGlyph* g = font.Find(c);
        ASSERT_NE(g, nullptr) << "code point " << unsigned(c);
        EXPECT_GT(g->advance, 0) << unsigned(c);
        EXPECT_EQ(g->HasQuad(), c != ' ') << unsigned(c);
    }
    for (char32_t c : {U'×', U'÷', U'★', U'é', U'€', U'…'}) EXPECT_NE(font.Find(c), nullptr) << unsigned(c);
    EXPECT_EQ(font.Find(0x4E2D), nullptr);                    // not in the atlas
    EXPECT_GT(font.Glyph(0x4E2D).advance, 0);                 // drawn as the missing-glyph box
}

TEST(FontAtlas, GlyphRectsLieInsideTheAtlasWithoutOverlap) {
    const Font& font = TestFont();
    const FontAtlasImage& atlas = font.atlas();
    // One byte per pixel with no padding between rows, which ValueAtGlyphCentre() relies on for
    // its index.
    ASSERT_EQ(atlas.pixels.size(), std::size_t(atlas.width) * atlas.height);
    std::vector<const FontGlyph*> drawn;
    for (const FontGlyph& g : font.glyphs()) {
        if (!g.HasQuad()) continue;
        ASSERT_GE(g.atlasX, 0);
        ASSERT_GE(g.atlasY, 0);
        ASSERT_LE(g.atlasX + g.atlasWidth, atlas.width);
        ASSERT_LE(g.atlasY + g.atlasHeight, atlas.height);
        EXPECT_FLOAT_EQ(g.u0 * atlas.width, float(g.atlasX));
        EXPECT_FLOAT_EQ(g.v1 * atlas.height, float(g.atlasY + g.atlasHeight));
        // The quad maps atlas pixels to em at the atlas scale.
        EXPECT_NEAR((g.planeRight - g.planeLeft) * atlas.emSize, g.atlasWidth, 1e-3);
        EXPECT_NEAR((g.planeTop - g.planeBottom) * atlas.emSize, g.atlasHeight, 1e-3);
        drawn.push_back(&g);
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const FontGlyph& a = *drawn[i];
            const FontGlyph& b = *drawn[j];
            // Rectangles may touch, unlike those of the sprite atlas: one at 0 with width 10 and
            // the next at 10 pass. The empty margin is already part of each glyph's rectangle.
            const bool apart = a.atlasX + a.atlasWidth <= b.atlasX || b.atlasX + b.atlasWidth <= a.atlasX ||
                               a.atlasY + a.atlasHeight <= b.atlasY || b.atlasY + b.atlasHeight <= a.atlasY;
            ASSERT_TRUE(apart) << unsigned(a.codepoint) << " overlaps " << unsigned(b.codepoint);
        }
    }
}

TEST(FontAtlas, DistancesAreInsideOnStrokesAndOutsideInHoles) {
    const Font& font = TestFont();
    // Values run from 0 to 255 with the glyph's edge near the middle, about 128. The limits stay
    // well away from it, so small changes in the outline do not matter.
    EXPECT_GT(ValueAtGlyphCentre(font, font.Glyph('I')), 170);   // deep in the stem
    EXPECT_GT(ValueAtGlyphCentre(font, font.Glyph('.')), 160);
    EXPECT_LT(ValueAtGlyphCentre(font, font.Glyph('o')), 100);   // the counter of the o
    EXPECT_LT(ValueAtGlyphCentre(font, font.Glyph('O')), 60);
    EXPECT_EQ(ValueAtGlyphCentre(font, font.Glyph('I'), 0, 0), 0);  // the padded corner
    // The padding keeps the spread: an outline up to the font's limit stays in the quad.
    EXPECT_GT(font.maxOutlineWidth(), 0.1f);
}

TEST(FontLoad, BadFilesGiveAClearErrorAndNoFont) {
    const std::string real = Font::kSystemPath;
    std::ifstream in(real, std::ios::binary);
    std::string head(4096, '\0');
    // The first 4096 bytes keep a genuine font header, so the truncated case gets past a check of
    // the signature alone.
    in.read(head.data(), static_cast<std::streamsize>(head.size()));

    struct Case { std::string path; std::string message; };
    const Case cases[] = {
        {"/nonexistent/font.ttf", "file not found"},
        {std::filesystem::temp_directory_path().string(), "not a regular file"},
        {TempFile("garbage.ttf", "this is not a font at all, just some text"), "not a TrueType or OpenType font"},
        {TempFile("empty.ttf", ""), "not a TrueType or OpenType font"},
        {TempFile("truncated.ttf", head), "not a TrueType or OpenType font"},  // tables point past the end
    };
    for (const Case& c : cases) {
        const FontLoadResult result = Font::Load(c.path);
        EXPECT_FALSE(result) << c.path;
        // The message has to name the file as well as the reason, so that a log line is enough to
        // find the bad path.
        EXPECT_NE(result.error.find(c.path), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

TEST(FontLoad, PathComesFromTheArgumentThenTheEnvironment) {
    const char* saved = std::getenv(Font::kPathVariable);
    // Copied because setenv() may invalidate the pointer that getenv() returned.
    const std::string savedValue = saved ? saved : "";
    setenv(Font::kPathVariable, "/nonexistent/from-env.ttf", 1);
    EXPECT_EQ(Font::ResolvePath(), "/nonexistent/from-env.ttf");
    EXPECT_EQ(Font::ResolvePath("/given.ttf"), "/given.ttf");
    // Without an argument, Load() resolves the path itself, so its error must name the file from
    // the environment.
    const FontLoadResult result = Font::Load();
    EXPECT_NE(result.error.find("from-env.ttf"), std::string::npos);

    // A default font that cannot load logs why and stands in as an empty font.
    Font::SetDefault(nullptr);
    {
        Log::Capture capture;
        const std::shared_ptr<const Font> fallback = Font::Default();
        ASSERT_NE(fallback, nullptr);
        EXPECT_TRUE(fallback->empty());
        EXPECT_TRUE(capture.Contains("from-env.ttf"));
        // An empty font still has advances to measure with, so layout code gets a usable width,
        // but it yields no quads.
        EXPECT_GT(TextLayout::LineWidth(*fallback, "still measurable", 10), 0);
        EXPECT_TRUE(TextLayout::Build(*fallback, "no quads", {}).quads.empty());
    }
    // A variable that was unset must be removed again, as setting it to an empty string is not the
    // same.
    if (saved) setenv(Font::kPathVariable, savedValue.c_str(), 1);
    else unsetenv(Font::kPathVariable);
    // Later tests in this process expect the real font as default. TestFontPtr() sets it just on
    // its first call, so it has to be set explicitly here.
    Font::SetDefault(TestFontPtr());
    EXPECT_EQ(Font::ResolvePath(), saved ? savedValue : std::string(Font::kSystemPath));
}
