// Not a check: with SWITCHBACK_ATLAS_PNG=<folder> set, writes font.png (the distance
// atlas) and font_sample.png (text drawn from it, with outlines) there to look at.
#include "TestFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/TextLayout.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace Platform;

namespace {

// Bilinear lookup as a GPU does it. Texel centres lie at half positions, hence the - 0.5: with a
// width of 4, u = 0.5 gives x = 1.5, an even mix of columns 1 and 2. Clamping repeats the edge
// texels instead of reading outside the image.
float Sample(const FontAtlasImage& a, float u, float v) {
    const float x = std::clamp(u * a.width - 0.5f, 0.0f, a.width - 1.0f), y = std::clamp(v * a.height - 0.5f, 0.0f, a.height - 1.0f);
    const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, a.width - 1), y1 = std::min(y0 + 1, a.height - 1);
    const float fx = x - x0, fy = y - y0;
    const auto at = [&](int px, int py) { return a.pixels[std::size_t(py) * a.width + px] / 255.0f; };
    return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}

struct Canvas {
    int width, height;
    std::vector<unsigned char> rgb;
    Canvas(int w, int h) : width(w), height(h), rgb(std::size_t(w) * h * 3) {
        // Integer division makes two flat bands, not a gradient: at height 560, red and green are
        // 70 for rows below 280 and 100 from there on.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) rgb[(std::size_t(y) * w + x) * 3 + c] = c == 2 ? 150 : 70 + 30 * (y * 2 / h);
    }
    // Pixels outside the canvas are dropped, so Draw() need not clip. Alpha must not exceed 1,
    // which Draw() ensures by clamping.
    void Blend(int x, int y, const float colour[3], float alpha) {
        if (x < 0 || y < 0 || x >= width || y >= height || alpha <= 0) return;
        unsigned char* p = &rgb[(std::size_t(y) * width + x) * 3];
        for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] * (1 - alpha) + 255 * colour[c] * alpha);
    }
};

// Draws text with its baseline box at (x, y) of a y-down canvas, the way a shader would.
void Draw(Canvas& canvas, const Font& font, const std::string& text, float size, float x, float y, float outline) {
    TextLayoutSettings s;
    s.size = size;
    s.x = x;
    // Layout has y pointing up, so positions are negated on the way in and again when the quads
    // are turned into canvas rows.
    s.y = -y;
    const TextLayoutResult layout = TextLayout::Build(font, text, s);
    const FontAtlasImage& atlas = font.atlas();
    const float toScreen = size / atlas.emSize;  // screen pixels per atlas pixel
    const float fill[3] = {1, 1, 1}, edge[3] = {0.1f, 0.1f, 0.2f};
    for (const GlyphQuad& q : layout.quads) {
        // q.y1 is the upper edge, so its negation is the first row: y1 = -20 and y0 = -50 cover
        // rows 20 to 50.
        for (int py = int(std::floor(-q.y1)); py <= int(std::ceil(-q.y0)); ++py) {
            for (int px = int(std::floor(q.x0)); px <= int(std::ceil(q.x1)); ++px) {
                const float fx = (px + 0.5f - q.x0) / (q.x1 - q.x0), fy = (-(py + 0.5f) - q.y0) / (q.y1 - q.y0);
                // Rounding outwards visits pixels whose centres miss the quad; sampling there
                // could pick up a neighbouring glyph.
                if (fx < 0 || fx > 1 || fy < 0 || fy > 1) continue;
                // A stored 0.5 is the glyph's edge and larger values lie inside. With a value of
                // 0.75, a range of 8 and a scale of 2, d is 0.25 * 8 * 2 = 4 screen pixels inside.
                const float d = (Sample(atlas, q.u0 + fx * (q.u1 - q.u0), q.v0 + fy * (q.v1 - q.v0)) - 0.5f) * atlas.distanceRange * toScreen;
                // The outline goes first so that the fill covers its inner part. Its width is a
                // fraction of the text size: 0.12 at size 56 is 6.72 pixels. The 0.5 centres a
                // one-pixel soft edge on the boundary.
                if (outline > 0) canvas.Blend(px, py, edge, std::clamp(d + outline * size + 0.5f, 0.0f, 1.0f));
                canvas.Blend(px, py, fill, std::clamp(d + 0.5f, 0.0f, 1.0f));
            }
        }
    }
}

}  // namespace

TEST(AtlasPng, WritesTheFontAtlas) {
    const char* folder = std::getenv("SWITCHBACK_ATLAS_PNG");
    if (!folder) GTEST_SKIP() << "set SWITCHBACK_ATLAS_PNG to a folder to write the images";
    const Font& font = TestFont();
    const FontAtlasImage& a = font.atlas();
    stbi_flip_vertically_on_write(1);  // rows are stored bottom-up
    ASSERT_TRUE(stbi_write_png((std::string(folder) + "/font.png").c_str(), a.width, a.height, 1, a.pixels.data(), a.width));
    // The canvas stores its top row first, so the second image must be written unflipped.
    stbi_flip_vertically_on_write(0);

    Canvas canvas(1000, 560);
    Draw(canvas, font, "LEVEL 12  RANK 3", 64, 20, 20, 0);
    Draw(canvas, font, "125 mph  x2  /2  +10  -5", 56, 20, 100, 0.12f);
    Draw(canvas, font, "AMAZING!", 110, 20, 175, 0.15f);
    // The space after an escape also ends it; a hex digit there would be read as part of the
    // escape.
    Draw(canvas, font, "VIBRATIONS: ON  \xC3\x97 \xC3\xB7 \xE2\x98\x85 \xE2\x82\xAC 100%", 36, 20, 320, 0.08f);
    Draw(canvas, font, "The quick brown fox jumps over the lazy dog. AV To Wa", 24, 20, 375, 0);
    Draw(canvas, font, "Small print at twelve pixels: 0123456789 ()[]{} @#&?", 12, 20, 410, 0);
    Draw(canvas, font, "BOB", 100, 20, 430, 0.1f);
    Draw(canvas, font, "+20", 100, 600, 430, 0.05f);
    ASSERT_TRUE(stbi_write_png((std::string(folder) + "/font_sample.png").c_str(), canvas.width, canvas.height, 3, canvas.rgb.data(), canvas.width * 3));
}
