#include "TestFont.h"

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/text/TextLabel3D.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

TEST(TextLabel3D, LaysOutAroundItsOriginFromTheFont) {
    HeadlessApp app;
    const auto font = TestFontPtr();
    TextLabel3D* label = GameObject::Create("Speed")->AddComponent<TextLabel3D>();
    EXPECT_EQ(label->font(), font);  // the default font
    label->text("25 mph");
    label->size(0.5f);

    EXPECT_NEAR(label->width(), TextLayout::LineWidth(*font, "25 mph", 0.5f), 1e-5f);
    EXPECT_NEAR(label->height(), TextLayout::BlockHeight(*font, 1, 0.5f), 1e-5f);
    // Centred on the origin by default.
    const TextLayoutResult& l = label->layout();
    EXPECT_NEAR(l.lines[0].x, -label->width() / 2, 1e-5f);
    EXPECT_NEAR(l.lines[0].baseline + font->ascent() * 0.5f, label->height() / 2, 1e-5f);
    const glm::vec4 b = label->localBounds();
    EXPECT_LT(b.x, 0);
    EXPECT_GT(b.z, 0);

    // Edits bump the version; a layout edit changes the metrics.
    const auto v = label->version();
    label->color(Color::yellow);
    label->outlineColor(Color::red);
    EXPECT_GT(label->version(), v);
    label->size(1.0f);
    EXPECT_NEAR(label->width(), 2 * TextLayout::LineWidth(*font, "25 mph", 0.5f), 1e-4f);
    label->alignment(TextAnchor::MiddleLeft);
    EXPECT_NEAR(label->layout().lines[0].x, 0, 1e-6f);

    // The outline is held to what the atlas can draw.
    label->outlineWidth(0.05f);
    EXPECT_FLOAT_EQ(label->outlineWidth(), 0.05f);
    label->outlineWidth(5);
    EXPECT_FLOAT_EQ(label->outlineWidth(), font->maxOutlineWidth());
    label->outlineWidth(-1);
    EXPECT_FLOAT_EQ(label->outlineWidth(), 0);
}

TEST(TextLabel3D, WrapsWithinItsWidth) {
    HeadlessApp app;
    const auto font = TestFontPtr();
    TextLabel3D* label = GameObject::Create("Banner")->AddComponent<TextLabel3D>();
    label->text("EXCELLENT AMAZING GREAT");
    label->wrapWidth(TextLayout::LineWidth(*font, "EXCELLENT", 1) + 0.01f);
    EXPECT_EQ(label->layout().lines.size(), 3u);
    for (const TextLine& line : label->layout().lines) EXPECT_NEAR(line.x + line.width / 2, 0, 1e-4f);
}

// A gate's label is laid out only once it comes near, in the middle of a ride: its first
// layout, wrapped or not, allocates nothing.
TEST(TextLabel3D, TheFirstLayoutOfAMadeLabelAllocatesNothing) {
    HeadlessApp app;
    const auto font = TestFontPtr();
    for (float wrap : {0.0f, TextLayout::LineWidth(*font, "SPEED", 1) + 0.01f}) {
        TextLabel3D* label = GameObject::Create("Gate label")->AddComponent<TextLabel3D>();
        label->text("x2 SPEED");
        label->wrapWidth(wrap);
        EXPECT_EQ(TestSupport::AllocationsDuring([&] { label->layout(); }), 0u) << wrap;
        EXPECT_EQ(label->layout().lines.size(), wrap > 0.0f ? 2u : 1u);
    }
}
