/*
 * Places rectangles under a canvas and compares where they land, in canvas units and in screen
 * pixels, with numbers worked out by hand. The canvas keeps a width of 1080 units, so its height
 * follows the screen's shape and a scale factor turns units into pixels; y grows upwards from the
 * lower-left corner. The tests build small trees with the fixture's helpers, change a property and
 * read the rectangles back. When the screen changes under an existing canvas, a frame has to run
 * before the new layout is read.
 */
#include "UiTestSupport.h"

#include "platform/ui/RectTransformUtility.h"

using namespace UiTest;

namespace {

// The tolerance absorbs float rounding from scales such as 4/3. A failed check does not stop the
// test, so a wrong rectangle reports all its wrong sides, labelled with `what`.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

} // namespace

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsAndPivotsAtTwoScreenSizes) {
    struct Screenful {
        int width, height;
        // For 1440 x 3200 the scale is 1440 / 1080 = 4/3, which leaves 3200 / (4/3) = 2400 units
        // of height.
        float scale, canvasHeight;  // the canvas fits the 1080 width
    } screens[] = {{1080, 1920, 1.0f, 1920.0f}, {1440, 3200, 4.0f / 3.0f, 2400.0f}};
    struct Case {
        const char* name;
        // `size` is added to the span between the anchors, so it is the plain size only where they
        // coincide. In "stretch with margins" the width is 1080 - 40 = 1040 and the pivot lies at
        // 540 - 10 = 530, which puts the left edge at 530 - 520 = 10.
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        // Expected canvas rectangle; y and height are given as (a + b * canvasHeight).
        float x, y0, yK, w, h0, hK;
    } cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 440, -50, 0.5f, 200, 100, 0},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 10, 20, 0, 100, 50, 0},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, 970, -70, 1, 100, 50, 0},
        {"pivot at top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, 540, -100, 0.5f, 100, 100, 0},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, 10, 20, 0, 1040, -60, 1},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-40, 200}, 20, -300, 1, 1040, 200, 0},
    };
    for (const Screenful& s : screens) {
        Screen::SetSize(s.width, s.height);
        Canvas* canvas = MakeCanvas();
        app.Step();
        // These two stop the test on failure, because the expected rectangles below are all
        // derived from this scale and height.
        ASSERT_NEAR(canvas->scaleFactor(), s.scale, 1e-4f);
        ASSERT_NEAR(canvas->size().y, s.canvasHeight, 0.01f);
        for (const Case& c : cases) {
            RectTransform* rt = MakeRect(c.name, canvas->transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            const Rect expected(c.x, c.y0 + c.yK * s.canvasHeight, c.w, c.h0 + c.hK * s.canvasHeight);
            const std::string what = std::string(c.name) + " at " + std::to_string(s.width);
            ExpectRect(rt->canvasRect(), expected, what);
            // Canvas and screen share their lower-left origin, so scaling the position and size is
            // enough; no offset is added.
            ExpectRect(rt->screenRect(),
                       Rect(expected.x * s.scale, expected.y * s.scale, expected.width * s.scale, expected.height * s.scale),
                       what + " (screen)");
        }
        Object::Destroy(canvas->gameObject());
        app.Step();
    }
}

TEST_F(RectTransformTest, OffsetsEditTheCornersAndKeepTheOther) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Box("Box", canvas->transform(), {0, 0}, {200, 100});
    // The box starts with offsets (-100, -50) and (100, 50) around the anchor at (540, 960).
    // Moving the lower-left corner to (390, 900) leaves the upper-right one at (640, 1010), hence
    // 250 x 110.
    rt->offsetMin({-150, -60});
    ExpectRect(rt->canvasRect(), Rect(390, 900, 250, 110), "offsetMin");
    // The upper-right corner goes to (660, 1000) while the lower-left stays at (390, 900), so the
    // size becomes 270 x 100.
    rt->offsetMax({120, 40});
    ExpectRect(rt->canvasRect(), Rect(390, 900, 270, 100), "offsetMax");
    EXPECT_EQ(rt->offsetMin(), glm::vec2(-150, -60));
    EXPECT_EQ(rt->offsetMax(), glm::vec2(120, 40));
}

TEST_F(RectTransformTest, ChangesPropagateToChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Box("Panel", canvas->transform(), {0, 0}, {400, 200});
    RectTransform* fill = FullScreen("Fill", panel);
    fill->offsetMin({10, 10});
    fill->offsetMax({-10, -10});
    RectTransform* corner = MakeRect("Corner", fill, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});

    // The panel now spans (240, 810) to (840, 1110). Its child is inset by 10 on all sides, and
    // the grandchild ends at that child's upper-right corner, (830, 1100).
    panel->sizeDelta({600, 300});
    ExpectRect(fill->canvasRect(), Rect(250, 820, 580, 280), "stretched child");
    ExpectRect(corner->canvasRect(), Rect(810, 1080, 20, 20), "grandchild pinned to the corner");

    panel->anchoredPosition({100, 0});
    ExpectRect(corner->canvasRect(), Rect(910, 1080, 20, 20), "moved with the parent");

    // Pivot changes move the parent's rectangle, and the children with it.
    panel->pivot({0, 0});
    // The anchored point (640, 960) becomes the panel's lower-left corner instead of its centre,
    // so everything shifts by half the panel's size: (910 + 300, 1080 + 150).
    ExpectRect(corner->canvasRect(), Rect(1210, 1230, 20, 20), "after the parent's pivot moved");

    // A new screen shape refits the canvas and everything under it.
    Screen::SetSize(1080, 2400);
    // The canvas becomes 2400 units high, so the panel's anchor rises from 960 to 1200 while its x
    // stays at 640.
    app.Step();
    ExpectRect(panel->canvasRect(), Rect(640, 1200, 600, 300), "panel on the taller screen");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Box", canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    // The anchors are not touched, so a shift of the local position must show up as the same shift
    // of the anchored one: (100 + 30, 100 - 20).
    rt->localPosition(rt->localPosition() + glm::vec3(30, -20, 0));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(130, 80));
    rt->position(glm::vec3(500, 600, 0));  // world = screen pixels
    EXPECT_NEAR(rt->anchoredPosition().x, 500, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 600, 1e-3f);

    // Re-parenting keeps the place on screen, or the anchored position when asked.
    RectTransform* other = MakeRect("Other", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {300, 300});
    const Rect before = rt->screenRect();
    rt->SetParent(other, true);
    ExpectRect(rt->screenRect(), before, "world position stays");
    // Going back to the canvas and setting (100, 100) again gives the second re-parenting a known
    // start, since the first one changed the anchored position to hold the place on screen.
    rt->SetParent(canvas->transform(), false);
    rt->anchoredPosition({100, 100});
    rt->SetParent(other, false);
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(100, 100));
    // `other` has its lower-left corner at (1070 - 300, 1910 - 300) = (770, 1610). The box is
    // anchored there, and 25 is half its size, taken off because its pivot is central.
    ExpectRect(rt->canvasRect(), Rect(770 + 100 - 25, 1610 + 100 - 25, 50, 50), "anchored position kept");
}

TEST_F(RectTransformTest, ScreenPointsToLocalPointsThroughScaleAndRotation) {
    Screen::SetSize(2160, 3840);
    Canvas* canvas = MakeCanvas();
    app.Step();
    RectTransform* rt = Box("Box", canvas->transform(), {0, 0}, {200, 100});
    glm::vec2 local;
    // The scale is 2160 / 1080 = 2, so 100 and 40 pixels from the box's centre are 50 and 20 local
    // units. The result is measured from the pivot, here the centre.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {1080 + 100, 1920 + 40}, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);

    rt->localEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
    // A quarter turn takes local (50, 20) to (-20, 50), which is (-40, 100) in pixels. This point
    // must therefore give the same local answer as before.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {1080 - 40, 1920 + 100}, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);

    // A zero scale flattens the rectangle to a point and has no inverse, so the conversion has to
    // report failure instead of dividing by zero.
    rt->localScale({0, 0, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {1080, 1920}, local));
}
