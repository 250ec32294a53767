/*
 * Checks the drawn icons by reading their pixels back from the atlas texture. Each defined icon
 * must be found by name, have the expected size, cover enough of its square and stay clear of the
 * edges. Names outside the definitions are tried at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sprites/SpriteAtlas.h"
#include "ui/framework/GameIcons.h"

using namespace Brindo::UI;

namespace {

// Takes coordinates within the sprite and rounds to 0..255: an alpha of 0.5 gives 127.5 + 0.5 =
// 128.
int Alpha(const Platform::Sprite& s, int x, int y) { return int(s.texture->GetPixel(s.x + x, s.y + y).a * 255 + 0.5f); }

TEST(GameIcons, EveryIconIsDrawnInTheSharedAtlasWithinItsBounds) {
    const auto icons = GameIcons::Definitions();
    // Adding or removing an icon means changing this count.
    ASSERT_EQ(icons.size(), 28u);
    for (const Platform::SpriteDefinition& icon : icons) {
        const Platform::Sprite* found = GameIcons::Sprite(icon.name);
        ASSERT_NE(found, nullptr) << icon.name;
        const Platform::Sprite& s = *found;
        EXPECT_EQ(s.texture, Platform::SpriteAtlas::Shared().texture()) << "one atlas with the shapes";
        EXPECT_EQ(s.width, 128);
        EXPECT_EQ(s.height, 128);
        EXPECT_TRUE(s.border.IsZero());
        int covered = 0, edgeMax = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) covered += Alpha(s, x, y) > 32;
        for (int i = 0; i < 128; ++i)
            edgeMax = std::max({edgeMax, Alpha(s, i, 0), Alpha(s, i, 127), Alpha(s, 0, i), Alpha(s, 127, i)});
        // 128 * 128 / 20 is 819, so about a twentieth of the square must be visibly covered.
        EXPECT_GT(covered, 128 * 128 / 20) << icon.name << " is (nearly) blank";
        EXPECT_LT(edgeMax, 64) << icon.name << " is cut off at its edge";
    }
    EXPECT_NE(GameIcons::Sprite("circle"), nullptr) << "the engine's shapes come through too";
    EXPECT_EQ(GameIcons::Sprite("no_such_icon"), nullptr);
}

} // namespace
