// Not a check: with SWITCHBACK_ATLAS_PNG=<folder> set, writes sprites.png (the atlas)
// and sprites_preview.png (over a dark checkerboard, so white shapes show) there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sprites/SpriteAtlas.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace Platform;

TEST(AtlasPng, WritesTheSpriteAtlas) {
    const char* folder = std::getenv("SWITCHBACK_ATLAS_PNG");
    if (!folder) GTEST_SKIP() << "set SWITCHBACK_ATLAS_PNG to a folder to write the images";
    const Texture& t = *SpriteAtlas::Shared().texture();
    // The flag stays set until it is changed, so it covers both images written below.
    stbi_flip_vertically_on_write(1);  // rows are stored bottom-up
    ASSERT_TRUE(stbi_write_png((std::string(folder) + "/sprites.png").c_str(), t.width(), t.height(), 4, t.pixels().data(), t.width() * 4));

    std::vector<unsigned char> rgb(std::size_t(t.width()) * t.height() * 3);
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            // Four bytes per texel, rows packed without padding: in a texture 256 wide, texel (2,
            // 1) starts at byte (256 + 2) * 4 = 1032.
            const unsigned char* p = &t.pixels()[(std::size_t(y) * t.width() + x) * 4];
            const float alpha = p[3] / 255.0f;
            // Squares of 16 texels that differ in red alone: at (20, 5) the sum is 1 + 0, odd, so
            // red is 0.22; at (20, 20) it is 2, so 0.3.
            const float back[3] = {(x / 16 + y / 16) % 2 ? 0.22f : 0.3f, 0.3f, 0.45f};
            // The colour is not premultiplied, so it is weighted by alpha here; a clear white
            // texel leaves just the background.
            for (int c = 0; c < 3; ++c)
                rgb[(std::size_t(y) * t.width() + x) * 3 + c] = static_cast<unsigned char>(255 * (p[c] / 255.0f * alpha + back[c] * (1 - alpha)));
        }
    }
    ASSERT_TRUE(stbi_write_png((std::string(folder) + "/sprites_preview.png").c_str(), t.width(), t.height(), 3, rgb.data(), t.width() * 3));
    stbi_flip_vertically_on_write(0);
}
