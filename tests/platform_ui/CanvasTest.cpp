/*
 * Checks how a canvas scales itself to the screen, how nested groups combine their effects, and
 * how tweens drive interface properties. Screen size and scaling settings are changed first and a
 * frame is run, after which the canvas reports its scale and its size in canvas units. Group
 * effects are worked out on request by walking up from a transform. The tweens write to the same
 * properties that code would set, so their limits apply too.
 */
#include "UiTestSupport.h"

#include <cmath>

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"

using namespace UiTest;

using CanvasTest = UiFixture;

TEST_F(CanvasTest, ScaleFitsTheReferenceResolution) {
    constexpr ScreenMatchMode kMatch = ScreenMatchMode::MatchWidthOrHeight, kExpand = ScreenMatchMode::Expand;
    // Matching 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean: the
    // square root of 1.3333 * 1.6667, about 1.491. Expand ignores match and takes the smaller
    // ratio, so 1280 by 720 gives 0.375 and not 1.185.
    struct Case {
        int width, height;
        ScreenMatchMode mode;
        float match, scale;
    } cases[] = {
        {1080, 1920, kMatch, 0.0f, 1.0f},
        {540, 960, kMatch, 0.0f, 0.5f},
        {1440, 3200, kMatch, 0.0f, 1440.0f / 1080.0f},  // width fits, a taller canvas
        {1440, 3200, kMatch, 1.0f, 3200.0f / 1920.0f},  // height fits, a narrower canvas
        {1440, 3200, kMatch, 0.5f, std::sqrt(1440.0f / 1080.0f * 3200.0f / 1920.0f)},
        {540, 960, kExpand, 0.5f, 0.5f},
        {1280, 720, kExpand, 0.0f, 720.0f / 1920.0f},   // a wide window: the height fits
        {1440, 3200, kExpand, 1.0f, 1440.0f / 1080.0f}, // a tall phone: the width fits
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->screenMatchMode(c.mode);
        canvas->matchWidthOrHeight(c.match);
        app.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << " " << c.match;
        // Size is in canvas units; times the scale it must give back the screen in pixels,
        // whichever side was matched.
        EXPECT_NEAR(canvas->size().x * c.scale, float(c.width), 0.01f);
        EXPECT_NEAR(canvas->size().y * c.scale, float(c.height), 0.01f);
        const Rect screen = canvas->rectTransform()->screenRect();
        EXPECT_NEAR(screen.x, 0, 0.01f);
        EXPECT_NEAR(screen.y, 0, 0.01f);
        EXPECT_NEAR(screen.xMax(), float(c.width), 0.01f);
        EXPECT_NEAR(screen.yMax(), float(c.height), 0.01f);
    }
    // The screen is still 1440 wide from the last case. In this mode the scale factor is taken as
    // set, and the canvas becomes 480 units wide.
    canvas->uiScaleMode(ScaleMode::ConstantPixelSize);
    canvas->scaleFactor(3.0f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3.0f);
    EXPECT_NEAR(canvas->size().x, 1440.0f / 3.0f, 1e-3f);
}

TEST_F(CanvasTest, GroupEffectsCombineDownTheHierarchy) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = FullScreen("A", canvas->transform());
    RectTransform* b = FullScreen("B", a);
    RectTransform* c = FullScreen("C", b);
    CanvasGroup* ga = a->gameObject()->AddComponent<CanvasGroup>();
    CanvasGroup* gb = b->gameObject()->AddComponent<CanvasGroup>();
    ga->alpha(0.5f);
    gb->alpha(0.4f);
    ga->interactable(false);
    // Alphas multiply, 0.5 * 0.4 = 0.2, while a single group that is not interactable switches off
    // everything below it.
    CanvasGroup::Effect e = CanvasGroup::EffectOn(c);
    EXPECT_NEAR(e.alpha, 0.2f, 1e-6f);
    EXPECT_FALSE(e.interactable);
    EXPECT_TRUE(e.blocksRaycasts);
    // B now cuts off what lies above it, so A's alpha and its interactable flag no longer reach C.
    gb->ignoreParentGroups(true);
    e = CanvasGroup::EffectOn(c);
    EXPECT_NEAR(e.alpha, 0.4f, 1e-6f);
    EXPECT_TRUE(e.interactable);
    // A disabled group loses its alpha and its cut-off together, which lets A's 0.5 through again.
    gb->enabled(false);
    EXPECT_NEAR(CanvasGroup::EffectOn(c).alpha, 0.5f, 1e-6f);
    ga->alpha(7.0f);  // kept within [0, 1]
    EXPECT_EQ(ga->alpha(), 1.0f);
}

TEST_F(CanvasTest, InterfaceTweensMoveFadeAndFill) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Box("Gauge", canvas->transform(), {0, 0}, {100, 100});
    Image* image = ImageOn(rt);
    image->type(ImageType::Filled);
    image->fillAmount(0.0f);
    CanvasGroup* group = rt->gameObject()->AddComponent<CanvasGroup>();

    UITweens::AnchorPos(*rt, {200, -100}, 1.0f).SetEase(EaseType::Linear);
    UITweens::Size(*rt, Axis::Horizontal, 300, 1.0f).SetEase(EaseType::Linear);
    UITweens::Fade(*group, 0.0f, 1.0f).SetEase(EaseType::Linear);
    // The target of 1.5 lies beyond the property's range; the setter clamps it, so the gauge ends
    // at 1.
    UITweens::FillAmount(*image, 1.5f, 1.0f).SetEase(EaseType::Linear);
    UITweens::ColorTo(*image, Color::red, 1.0f);
    app.StepSeconds(0.5);
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 5);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    app.StepSeconds(1.0);
    // The ends are compared exactly, because a finished tween must leave the target value itself
    // and no rounding remainder.
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(200, -100));
    EXPECT_EQ(rt->size().x, 300);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(image->color(), Color::red);

    // Tweens die with their targets.
    UITweens::Fade(*image, 0.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(image));
    Object::Destroy(rt->gameObject());
    app.StepSeconds(0.2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
