/*
 * Builds small canvases and inspects the draw list made from them: commands in drawing order, each
 * with its source graphic, its quads and its texture, font or clip rectangle. Tests change a
 * graphic, ask for the list and look up that graphic's command, so a missing command means that
 * nothing is drawn. Positions are in screen pixels with the origin at the lower left, and corners
 * 0 and 2 of a plain quad are its lower-left and upper-right ones. Commands and quads belong to
 * the list and should be looked up again after a change.
 */
#include "UiTestSupport.h"

#include <cstring>

#include "platform/sprites/SpriteAtlas.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InvisibleGraphic.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "tests/support/AllocationCounter.h"

using namespace UiTest;

namespace {

// Returns the first command drawn for the graphic, or null when it draws nothing. The pointer
// leads into the list's own storage, so it must not be kept across a rebuild.
const DrawCommand* CommandOf(const DrawList& list, const Graphic* g) {
    for (const DrawCommand& c : list.commands())
        if (c.source == g) return &c;
    return nullptr;
}

Rect Bounds(const DrawList& list, const DrawCommand& c) {
    // Starting from reversed extremes lets the first vertex set both corners. A command without
    // quads would give an inverted rectangle, so callers look only at commands that draw.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (uint32_t i = 0; i < c.quadCount; ++i)
        for (const UIVertex& v : list.quad(c, i).v) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// Twice the area of a quad's fan (0, 1, 2) + (2, 3, 0).
float Area(const DrawQuad& q) {
    // Half the cross product is one triangle's area, and the absolute value makes the winding
    // irrelevant. A 200 by 100 rectangle comes out as 10000 + 10000 = 20000.
    const auto tri = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    // A quad with two corners in the same place simply adds a triangle of area 0, so quads used as
    // triangles are measured correctly too.
    return tri(q.v[0].position, q.v[1].position, q.v[2].position) + tri(q.v[2].position, q.v[3].position, q.v[0].position);
}

} // namespace

class DrawListTest : public UiFixture {
protected:
    // Asking for the list brings it up to date: tests change an alpha or a fill and see the effect
    // here without stepping a frame.
    const DrawList& List() { return Canvases().drawList(); }
};

TEST_F(DrawListTest, ImagesDrawTheirScreenRectangleWithGroupAlpha) {
    Screen::SetSize(2160, 3840);  // two pixels per canvas unit
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = FullScreen("Panel", canvas->transform());
    CanvasGroup* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha(0.5f);
    RectTransform* rt = MakeRect("Icon", panel, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {50, 40});
    Image* image = ImageOn(rt);
    image->color({1, 0, 0, 0.8f});
    image->sprite(SpriteAtlas::Get("circle"));
    RectTransform* inner = MakeRect("Inner", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha(0.5f);
    Image* child = ImageOn(inner);

    const DrawList& list = List();
    const DrawCommand* c = CommandOf(list, image);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->quadCount, 1u);
    EXPECT_EQ(c->texture, SpriteAtlas::Get("circle")->texture);
    const DrawQuad& q = list.quad(*c, 0);
    // The icon starts at (100, 200) and measures 50 by 40 units. At two pixels per unit its
    // corners are (200, 400) and (300, 480).
    EXPECT_EQ(q.v[0].position, glm::vec2(200, 400));
    EXPECT_EQ(q.v[2].position, glm::vec2(300, 480));
    // The image's own 0.8 times the group's 0.5.
    EXPECT_NEAR(q.color.a, 0.4f, 1e-5f);
    EXPECT_EQ(q.v[0].uv, glm::vec2(SpriteAtlas::Get("circle")->u0, SpriteAtlas::Get("circle")->v0));
    // Only groups pass alpha down: 0.5 * 0.5 for the two groups, without the 0.8 from the parent
    // image's colour.
    EXPECT_NEAR(list.quad(*CommandOf(list, child), 0).color.a, 0.25f, 1e-5f);
    // Subtracting the start of the array turns each pointer into an index; the child has to come
    // later to be drawn over its parent.
    EXPECT_LT(c - list.commands().data(), CommandOf(list, child) - list.commands().data());  // parent first

    // Transparent or invisible graphics draw nothing.
    outer->alpha(0.0f);
    EXPECT_EQ(CommandOf(List(), image), nullptr);
    outer->alpha(1.0f);
    rt->gameObject()->AddComponent<InvisibleGraphic>();
    // The two commands are the icon and its child. The graphic just added contributes none, even
    // at full alpha.
    EXPECT_EQ(List().commands().size(), 2u);
}

TEST_F(DrawListTest, FillAmountIsClampedAndShapesTheQuads) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Gauge", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    Image* image = ImageOn(rt);
    image->type(ImageType::Filled);
    image->fillAmount(1.4f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->fillAmount(-0.2f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(CommandOf(List(), image), nullptr);  // nothing filled

    // The rectangle is 200 by 100 with its centre at (100, 50). Radial fills give each quarter of
    // the amount one quadrant, so an eighth ends exactly at a corner even though the rectangle is
    // not square. That piece is the triangle (100, 50), (100, 0), (0, 0), whose area is 100 * 50 /
    // 2 = 2500.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect bounds;
        float area;
    } cases[] = {
        {FillMethod::Horizontal, int(OriginHorizontal::Left), 0.25f, {0, 0, 50, 100}, 5000},
        {FillMethod::Horizontal, int(OriginHorizontal::Right), 0.25f, {150, 0, 50, 100}, 5000},
        {FillMethod::Vertical, int(OriginVertical::Top), 0.5f, {0, 50, 200, 50}, 10000},
        // Radial: an eighth from the bottom clockwise reaches the lower-left corner.
        {FillMethod::Radial360, int(Origin360::Bottom), 0.125f, {0, 0, 100, 50}, 2500},
        {FillMethod::Radial360, int(Origin360::Bottom), 0.5f, {0, 0, 100, 100}, 10000},
        {FillMethod::Radial360, int(Origin360::Top), 0.25f, {100, 50, 100, 50}, 5000},
        {FillMethod::Radial360, int(Origin360::Left), 1.0f, {0, 0, 200, 100}, 20000},
    };
    for (const Case& k : cases) {
        image->fillMethod(k.method);
        image->fillOrigin(k.origin);
        image->fillAmount(k.amount);
        const DrawList& list = List();
        const DrawCommand* c = CommandOf(list, image);
        ASSERT_NE(c, nullptr);
        const Rect b = Bounds(list, *c);
        const std::string what = std::to_string(int(k.method)) + "/" + std::to_string(k.origin) + "/" +
                                 std::to_string(k.amount);
        EXPECT_NEAR(b.x, k.bounds.x, 1e-3f) << what;
        EXPECT_NEAR(b.y, k.bounds.y, 1e-3f) << what;
        EXPECT_NEAR(b.width, k.bounds.width, 1e-3f) << what;
        EXPECT_NEAR(b.height, k.bounds.height, 1e-3f) << what;
        // Bounds alone would accept a wrong shape: the eighth has the same 100 by 50 bounds as a
        // full quadrant, but half its area. Summing over the quads leaves the number of pieces
        // open.
        float area = 0;
        for (uint32_t i = 0; i < c->quadCount; ++i) area += Area(list.quad(*c, i));
        EXPECT_NEAR(area, k.area, 0.5f) << what;
    }
    // Counter-clockwise from the bottom goes right first.
    image->fillOrigin(int(Origin360::Bottom));
    image->fillClockwise(false);
    image->fillAmount(0.125f);
    // Nothing changes between the two List() calls, so the command found in one still matches the
    // quads of the other.
    EXPECT_NEAR(Bounds(List(), *CommandOf(List(), image)).x, 100, 1e-3f);
}

TEST_F(DrawListTest, SlicedImagesKeepTheirBorders) {
    Canvas* canvas = MakeCanvas();
    const Sprite* panel = SpriteAtlas::Get("rounded_rect");
    ASSERT_NE(panel, nullptr);
    // With a border of zero the corner checks below would pass without showing anything.
    ASSERT_FALSE(panel->border.IsZero());
    RectTransform* rt = MakeRect("Panel", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 300});
    Image* image = ImageOn(rt);
    image->sprite(panel);
    image->type(ImageType::Sliced);
    const DrawList& list = List();
    const DrawCommand* c = CommandOf(list, image);
    ASSERT_NE(c, nullptr);
    // Three columns by three rows; leaving out the centre later takes away just one quad.
    EXPECT_EQ(c->quadCount, 9u);
    const DrawQuad& corner = list.quad(*c, 0);  // lower-left slice
    // The corner keeps the size given by the sprite's border and does not stretch with the 600 by
    // 300 rectangle.
    EXPECT_NEAR(corner.v[2].position.x - corner.v[0].position.x, panel->border.left, 1e-3f);
    EXPECT_NEAR(corner.v[2].position.y - corner.v[0].position.y, panel->border.bottom, 1e-3f);
    EXPECT_NEAR(corner.v[0].uv.x, panel->u0, 1e-6f);
    image->fillCenter(false);
    EXPECT_EQ(CommandOf(List(), image)->quadCount, 8u);
}

TEST_F(DrawListTest, PreserveAspectFitsTheSpriteInside) {
    Canvas* canvas = MakeCanvas();
    const Sprite* circle = SpriteAtlas::Get("circle");
    ASSERT_NE(circle, nullptr);
    // With the pivot in the middle, the position (150, 50) makes the rectangle span 0 to 300 by 0
    // to 100.
    RectTransform* rt = MakeRect("Circle", canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {150, 50}, {300, 100});
    Image* image = ImageOn(rt);
    image->sprite(circle);
    image->preserveAspect(true);
    const Rect b = Bounds(List(), *CommandOf(List(), image));
    const float width = 100 * circle->aspect();
    // The expected numbers hold only if the height is the limiting side, which needs an aspect
    // below 3.
    ASSERT_LT(width, 300.0f);
    EXPECT_NEAR(b.width, width, 1e-3f);
    EXPECT_NEAR(b.height, 100, 1e-3f);
    // The width left over is split evenly, so the sprite sits in the middle.
    EXPECT_NEAR(b.x, (300 - width) * 0.5f, 1e-3f);
    image->SetNativeSize();
    EXPECT_EQ(rt->size(), glm::vec2(float(circle->width), float(circle->height)));
}

TEST_F(DrawListTest, MasksClipAndCullTheirChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* window = MakeRect("Window", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200});
    window->gameObject()->AddComponent<RectMask>();
    // Positions count from the window's corner at (100, 100): this one covers 350 to 450 across
    // and the mask ends at 400, so it is kept and clipped.
    Image* inside = ImageOn(MakeRect("Inside", window, {0, 0}, {0, 0}, {0, 0}, {250, 150}, {100, 100}));
    // Starts at 500, wholly beyond the mask's right edge, so it gets no command at all.
    Image* outside = ImageOn(MakeRect("Outside", window, {0, 0}, {0, 0}, {0, 0}, {400, 0}, {100, 100}));
    // Lies outside the window's area too, but it is a child of the canvas, so the mask has no say
    // over it.
    Image* free = ImageOn(MakeRect("Free", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {400, 0}, {100, 100}));
    const DrawList& list = List();
    const DrawCommand* c = CommandOf(list, inside);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->clipped);
    EXPECT_EQ(c->clipRect, Rect(100, 100, 300, 200));
    EXPECT_EQ(CommandOf(list, outside), nullptr);
    ASSERT_NE(CommandOf(list, free), nullptr);
    EXPECT_FALSE(CommandOf(list, free)->clipped);
}

TEST_F(DrawListTest, CanvasesDrawInSortOrder) {
    // Created before the canvas that must be drawn below it, so creation order can't produce the
    // expected result.
    Canvas* overlay = MakeCanvas("Money", 5);
    Image* top = ImageOn(FullScreen("Top", overlay->transform()));
    Canvas* base = MakeCanvas("Menu", 0);
    Image* bottom = ImageOn(FullScreen("Bottom", base->transform()));
    // A nested canvas that overrides the sorting goes above both.
    Canvas* popup = FullScreen("Popup", base->transform())->gameObject()->AddComponent<Canvas>();
    Image* popupImage = ImageOn(FullScreen("PopupImage", popup->transform()));
    popup->overrideSorting(true);
    popup->sortingOrder(9);
    const DrawList& list = List();
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].source, bottom);
    EXPECT_EQ(list.commands()[1].source, top);
    EXPECT_EQ(list.commands()[2].source, popupImage);
    EXPECT_EQ(list.commands()[2].sortingOrder, 9);
    // Overriding the sorting separates only the drawing order; the scale still comes from the
    // canvas around it.
    EXPECT_FLOAT_EQ(popup->scaleFactor(), base->scaleFactor());
    // Groups above a nested canvas still apply to it.
    base->gameObject()->AddComponent<CanvasGroup>()->alpha(0.5f);
    const DrawList& faded = List();
    EXPECT_NEAR(faded.quad(faded.commands()[2], 0).color.a, 0.5f, 1e-6f);
}

// A counter's text gaining digits is laid out again on the storage it has.
TEST_F(DrawListTest, ACounterGainingDigitsLaysOutWithoutAllocating) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Counter", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {800, 200});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->text("9");
    // This first layout sets up the storage that the later ones must get by with.
    ASSERT_EQ(text->layout().quads.size(), 1u);
    for (const char* value : {"10", "999", "1000", "25000"}) {
        text->text(value);
        // The text is set outside the measured call, so only the layout counts. Going from 4 to 5
        // digits must not allocate either.
        EXPECT_EQ(TestSupport::AllocationsDuring([&] { text->layout(); }), 0u) << value;
        EXPECT_EQ(text->layout().quads.size(), std::strlen(value));
    }
}

TEST_F(DrawListTest, TextsDrawGlyphsAtTheirSizeWithOutline) {
    Screen::SetSize(2160, 3840);
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {800, 200});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->text("Hi there");
    text->fontSize(50);
    text->outlineWidth(3);
    text->outlineColor({0, 0, 0, 0.5f});
    text->color({1, 1, 1, 0.5f});
    const Font& font = text->font();
    ASSERT_FALSE(font.empty()) << "the system font is missing";

    // Width of the string at this size, from the font's advances and kerning.
    float width = 0;
    const char* s = "Hi there";
    // Advances and kerning are given per em, hence the factor 50. Kerning belongs to a pair, so
    // the last character adds none.
    for (size_t i = 0; s[i]; ++i) {
        width += font.Glyph(char32_t(s[i])).advance * 50;
        if (s[i + 1]) width += font.Kerning(char32_t(s[i]), char32_t(s[i + 1])) * 50;
    }
    EXPECT_NEAR(text->preferredWidth(), width, 1e-3f);
    // A rough check that the font's numbers are plausible: eight characters averaging 0.4 to 0.8
    // em, 160 to 320 units in all.
    EXPECT_GT(width, 8 * 50 * 0.4f);
    EXPECT_LT(width, 8 * 50 * 0.8f);

    const DrawList& list = List();
    const DrawCommand* c = CommandOf(list, text);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, DrawKind::Text);
    EXPECT_EQ(c->font.get(), &font);
    EXPECT_EQ(c->quadCount, 7u);  // the space draws nothing
    // Two pixels per unit turn the font size 50 into 100 and the outline 3 into 6. The outline's
    // alpha 0.5 is multiplied by the text's 0.5.
    EXPECT_FLOAT_EQ(c->pixelsPerEm, 100.0f);
    EXPECT_FLOAT_EQ(c->outlineWidth, 6.0f);
    EXPECT_NEAR(c->outlineColor.a, 0.25f, 1e-5f);
    // Left-aligned at the box's upper-left corner (200, 600) in pixels; glyph quads carry
    // the distance field's margin.
    const Rect b = Bounds(list, *c);
    // The margin allowed is a quarter of an em, 25 pixels here.
    const float margin = 0.25f * c->pixelsPerEm;
    EXPECT_NEAR(b.x, 200.0f, margin);
    EXPECT_NEAR(b.xMax(), 200.0f + width * 2, margin);
    EXPECT_NEAR(b.yMax(), 600.0f, margin);

    // Best fit shrinks a long string into a small box.
    rt->sizeDelta({200, 60});
    text->resizeTextForBestFit(true);
    text->resizeTextMinSize(8);
    text->resizeTextMaxSize(60);
    // Without wrapping the string must fit the 200 by 60 box as a single line, so the size has to
    // give way.
    text->wrap(false);
    const float fitted = text->drawnFontSize();
    EXPECT_LT(fitted, 60);
    EXPECT_GE(fitted, 8);
    EXPECT_LE(TextLayout::LineWidth(font, "Hi there", fitted), 200.0f + 1e-3f);
    // One size larger must break the width or the height; otherwise a needlessly small size would
    // pass as well.
    EXPECT_TRUE(TextLayout::LineWidth(font, "Hi there", fitted + 1) > 200.0f ||
                TextLayout::BlockHeight(font, 1, fitted + 1) > 60.0f);
}

TEST_F(DrawListTest, RawImagesShowTexturesOrRenderTargets) {
    Canvas* canvas = MakeCanvas();
    RawImage* raw = FullScreen("Preview", canvas->transform())->gameObject()->AddComponent<RawImage>();
    auto target = RenderTarget::Create("Preview", 512, 512);
    raw->renderTarget(target);
    // The rectangle is a corner and a size, so the far corner is (0.25 + 0.5, 0.5 + 0.5) = (0.75,
    // 1).
    raw->uvRect({0.25f, 0.5f, 0.5f, 0.5f});
    const DrawList& list = List();
    const DrawCommand* c = CommandOf(list, raw);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->renderTarget, target);
    EXPECT_EQ(list.quad(*c, 0).v[0].uv, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(list.quad(*c, 0).v[2].uv, glm::vec2(0.75f, 1.0f));
}

TEST_F(DrawListTest, RebuildsOnlyWhenSomethingChanged) {
    Canvas* canvas = MakeCanvas();
    Image* image = ImageOn(FullScreen("Back", canvas->transform()));
    // Builds the list once, so that the count taken next does not include the first build.
    List();
    const uint64_t rebuilds = Canvases().rebuildCount();
    app.Step(3);
    List();
    EXPECT_EQ(Canvases().rebuildCount(), rebuilds);
    image->color(Color::red);
    // The frame itself rebuilds the list, without a call to List(), and does so once for the
    // change.
    app.Step();
    EXPECT_EQ(Canvases().rebuildCount(), rebuilds + 1);
}
