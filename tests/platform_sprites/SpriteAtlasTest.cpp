/*
 * Holds the sprite atlas to what its users rely on: the drawn shapes exist under known names, sit
 * apart in one texture, filter without dark edges and stretch when sliced. The first tests read
 * the shared atlas, while those that register or add sprites build their own, so the shared one
 * keeps its expected name count. Sprites are compared by pointer as well as by content, because
 * holders keep a Sprite pointer while the atlas replaces the data behind it.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/sprites/Sdf.h"
#include "platform/sprites/SpriteAtlas.h"

using namespace Platform;

namespace {

// Must match the drawn sprites exactly: both the lookup loop and the name counts below use it, so
// a newly drawn sprite needs an entry here.
const std::vector<std::string> kShapes = {
    "white", "rounded_rect_small", "rounded_rect", "rounded_rect_large", "rounded_frame", "pill", "pill_frame",
    "circle", "ring", "glow", "shadow", "shadow_rect", "shadow_pill", "gradient_vertical", "gradient_horizontal", "shine",
    "sparkle", "confetti",
};

int Alpha(const Sprite& s, int x, int y) { return s.texture->GetPixel(s.x + x, s.y + y).a * 255 + 0.5f; }

}  // namespace

TEST(SpriteAtlas, EveryNamedSpriteIsDrawnInsideTheAtlasWithoutOverlap) {
    const SpriteAtlas& atlas = SpriteAtlas::Shared();
    const Texture& texture = *atlas.texture();
    std::cout << "sprite atlas " << texture.width() << " x " << texture.height() << ", " << atlas.Names().size()
              << " sprites, built in " << atlas.buildMilliseconds() << " ms\n";

    // With equal counts and every listed name found below, the atlas can hold no sprite that the
    // list lacks.
    EXPECT_EQ(atlas.Names().size(), kShapes.size());
    std::vector<const Sprite*> sprites;
    for (const std::string& name : kShapes) {
        const Sprite* s = SpriteAtlas::Get(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
        EXPECT_EQ(s->texture, atlas.texture());
        EXPECT_FALSE(s->IsEmpty());
        EXPECT_FALSE(s->external);
        // Starting at 1 and ending by width - 1 leaves a free texel along the texture's border
        // too, so the gutter also holds there.
        ASSERT_GE(s->x, 1);
        ASSERT_GE(s->y, 1);
        ASSERT_LE(s->x + s->width, texture.width() - 1) << name;
        ASSERT_LE(s->y + s->height, texture.height() - 1) << name;
        EXPECT_FLOAT_EQ(s->u0 * texture.width(), float(s->x));
        EXPECT_FLOAT_EQ(s->v1 * texture.height(), float(s->y + s->height));

        // More than a twentieth of the texels must be visibly covered: a 64 x 64 sprite has 4096,
        // so at least 205 need an alpha above 32.
        int covered = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) covered += Alpha(*s, x, y) > 32;
        EXPECT_GT(covered, s->width * s->height / 20) << name << " is (nearly) blank";
        sprites.push_back(s);
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            // Two free texels must lie between neighbours: with a.x = 1 and a.width = 10, the test
            // 12 <= b.x - 1 needs b.x to be at least 13. Separation along one axis is enough.
            const Sprite& a = *sprites[i];
            const Sprite& b = *sprites[j];
            // One texel of gutter each side: the rectangles grown by one still do not overlap.
            const bool apart = a.x + a.width + 1 <= b.x - 1 || b.x + b.width + 1 <= a.x - 1 ||
                               a.y + a.height + 1 <= b.y - 1 || b.y + b.height + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
    EXPECT_EQ(SpriteAtlas::Get("no_such_sprite"), nullptr);
}

TEST(SpriteAtlas, TransparentTexelsBesideAWhiteShapeAreWhite) {
    // So filtering leaves no dark rim.
    const Sprite& circle = *SpriteAtlas::Get("circle");
    // A texel on the bottom row, where the circle covers less than half. Its red must still be
    // full, as bilinear filtering mixes in the colour of clear texels too.
    const Color outside = circle.texture->GetPixel(circle.x + 64, circle.y + 0);
    EXPECT_LT(outside.a, 0.5f);
    EXPECT_FLOAT_EQ(outside.r, 1);
}

TEST(SpriteAtlas, SlicedSpritesStretchSeamlessly) {
    for (const char* name : {"rounded_rect_small", "rounded_rect", "rounded_rect_large", "rounded_frame", "pill", "pill_frame", "shadow_rect", "shadow_pill"}) {
        const Sprite& s = *SpriteAtlas::Get(name);
        const SpriteBorder& b = s.border;
        // Borders that together stay below the size leave at least one middle column and row,
        // which the comparisons below use as reference.
        ASSERT_FALSE(b.IsZero()) << name;
        ASSERT_LT(b.left + b.right, s.width) << name;
        ASSERT_LT(b.bottom + b.top, s.height) << name;
        // Every column between the side borders equals the first one, and every row
        // between the top and bottom borders the first one: the middle stretches.
        const int x0 = int(b.left), x1 = s.width - int(b.right);
        // The range runs from the first middle row up to, but not including, the first row of the
        // top border. With height 64 and borders of 20, rows 21 to 43 are compared with row 20.
        const int y0 = int(b.bottom), y1 = s.height - int(b.top);
        for (int y = 0; y < s.height; ++y)
            for (int x = x0 + 1; x < x1; ++x)
                ASSERT_EQ(s.texture->GetPixel(s.x + x, s.y + y), s.texture->GetPixel(s.x + x0, s.y + y)) << name;
        for (int y = y0 + 1; y < y1; ++y)
            for (int x = 0; x < s.width; ++x)
                ASSERT_EQ(s.texture->GetPixel(s.x + x, s.y + y), s.texture->GetPixel(s.x + x, s.y + y0)) << name;
        // The corners are rounded: the outermost corner texel is clear, the middle of an edge is not.
        EXPECT_LT(Alpha(s, 1, 1), 40) << name;
        // Either spot may pass: a hollow shape can have a clear centre, and a soft one can be
        // faint near its edge.
        EXPECT_GT(std::max(Alpha(s, s.width / 2, 2), Alpha(s, s.width / 2, s.height / 2)), 20) << name;
    }
}

TEST(SpriteAtlas, RegistersSpritesOnOutsideTextures) {
    auto atlas = SpriteAtlas::Build();
    auto target = std::make_shared<Texture>(256, 128, "ItemIcons");

    // Given a name and a texture, the sprite spans the whole texture, so its size is 256 x 128 and
    // its UVs end at 1.
    const Sprite* whole = atlas->Register("skin_3", target);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->external);
    EXPECT_EQ(whole->width, 256);
    EXPECT_FLOAT_EQ(whole->u1, 1);
    EXPECT_FLOAT_EQ(whole->v1, 1);
    EXPECT_EQ(atlas->Find("skin_3"), whole);

    Sprite half;
    half.name = "skin_3";
    half.texture = target;
    half.x = 128;
    half.width = 128;
    half.height = 128;
    EXPECT_EQ(atlas->Register(half), whole);  // replaced in place: holders see the change
    // The old pointer shows the new rectangle: u0 is 128 / 256.
    EXPECT_FLOAT_EQ(whole->u0, 0.5f);

    Sprite bad = half;
    bad.name = "skin_4";
    // The right edge would be 200 + 128 = 328 in a texture 256 wide.
    bad.x = 200;  // runs past the texture
    EXPECT_EQ(atlas->Register(bad), nullptr);
    bad.x = 0;
    // x goes back to 0 first, so the borders are the sole reason to refuse: 70 + 70 = 140 exceeds
    // 128.
    bad.border = {70, 0, 70, 0};  // borders wider than the sprite
    EXPECT_EQ(atlas->Register(bad), nullptr);
    EXPECT_EQ(atlas->Register("skin_5", nullptr), nullptr);
    EXPECT_EQ(atlas->Register("", target), nullptr);
    EXPECT_EQ(atlas->Register("circle", target), nullptr);  // drawn sprites stay
    EXPECT_FALSE(atlas->Find("circle")->external);
    // A refused sprite must leave no entry behind under its name.
    EXPECT_EQ(atlas->Find("skin_4"), nullptr);
}

// Adding sprites makes a new texture, so old sprites have to be pointed at it without moving in
// memory. Registered sprites keep their own texture and stay external.
TEST(SpriteAtlas, AddedSpritesAreDrawnAndEverySpriteKeepsItsAddress) {
    auto atlas = SpriteAtlas::Build();
    const Sprite* circle = atlas->Find("circle");
    const TexturePtr before = atlas->texture();
    const Sprite* skin = atlas->Register("skin", std::make_shared<Texture>(8, 8, "Skin"));
    // Makes a 24 x 24 definition with a disc of radius 10 at its centre. The painter captures the
    // colour by value because it runs after this lambda has returned.
    const auto dot = [](std::string name, Color colour) {
        return SpriteDefinition{std::move(name), 24, 24, {}, [colour](SpritePainter& p) {
                                    p.Fill([](glm::vec2 q) { return Sdf::Circle(q, glm::vec2(12), 10); },
                                           glm::vec4(colour.r, colour.g, colour.b, colour.a));
                                }};
    };
    // Names it already holds, drawn or registered, are skipped.
    atlas->Add({dot("dot", Color(1, 0, 0, 1)), dot("circle", Color(0, 1, 0, 1)), dot("skin", Color(0, 0, 1, 1))});

    const Sprite* added = atlas->Find("dot");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->texture, atlas->texture());
    // The centre lies well inside the disc, clear of its soft edge, so the colour can be compared
    // exactly.
    EXPECT_EQ(added->texture->GetPixel(added->x + 12, added->y + 12), Color(1, 0, 0, 1));
    EXPECT_EQ(atlas->Find("circle"), circle);
    EXPECT_NE(atlas->texture(), before);
    EXPECT_EQ(circle->texture, atlas->texture()) << "an old sprite moves to the new texture";
    const Color middle = circle->texture->GetPixel(circle->x + circle->width / 2, circle->y + circle->height / 2);
    EXPECT_EQ(middle, Color(1, 1, 1, 1)) << "still the white shape, not the green dot";
    EXPECT_EQ(atlas->Find("skin"), skin);
    EXPECT_TRUE(skin->external);
    // The two extra names are "skin" and "dot"; the skipped duplicates add nothing: 18 + 2 = 20.
    EXPECT_EQ(atlas->Names().size(), kShapes.size() + 2);
}
