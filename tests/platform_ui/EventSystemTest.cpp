#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InvisibleGraphic.h"
#include "platform/ui/RectMask.h"

using namespace UiTest;

namespace {

constexpr glm::vec2 kCentre{540, 960};

// A full-screen back image and a smaller front image over the centre, each recording.
struct TwoLayers {
    Canvas* canvas;
    RectTransform* back;
    RectTransform* front;
    Recorder* backLog;
    Recorder* frontLog;
};

} // namespace

class EventSystemTest : public UiFixture {
protected:
    TwoLayers Layers() {
        TwoLayers l;
        l.canvas = MakeCanvas();
        l.back = FullScreen("Back", l.canvas->transform());
        ImageOn(l.back);
        l.backLog = l.back->gameObject()->AddComponent<Recorder>();
        l.front = Box("Front", l.canvas->transform(), {0, 0}, {200, 200});
        ImageOn(l.front);
        l.frontLog = l.front->gameObject()->AddComponent<Recorder>();
        return l;
    }
    GameObject* Hit(glm::vec2 at) { return Events().RaycastObject(at); }
};

TEST_F(EventSystemTest, RaycastPicksTheTopmostTargetAndHonoursFlagsGroupsAndMasks) {
    TwoLayers l = Layers();
    EXPECT_EQ(Hit(kCentre), l.front->gameObject());
    EXPECT_EQ(Hit({10, 10}), l.back->gameObject());

    // Not a raycast target: the press goes through.
    l.front->gameObject()->GetComponent<Image>()->raycastTarget(false);
    EXPECT_EQ(Hit(kCentre), l.back->gameObject());
    l.front->gameObject()->GetComponent<Image>()->raycastTarget(true);

    // A group that does not block lets it through; a transparent group still blocks.
    CanvasGroup* group = l.front->gameObject()->AddComponent<CanvasGroup>();
    group->alpha(0.0f);
    EXPECT_EQ(Hit(kCentre), l.front->gameObject());
    group->blocksRaycasts(false);
    EXPECT_EQ(Hit(kCentre), l.back->gameObject());
    group->ignoreParentGroups(true);  // ignoring parents does not undo its own setting
    EXPECT_EQ(Hit(kCentre), l.back->gameObject());
    Object::Destroy(group);
    app.Step();

    // A mask clips hits outside it.
    RectTransform* window = Box("Window", l.canvas->transform(), {0, 0}, {100, 100});
    window->gameObject()->AddComponent<RectMask>();
    l.front->SetParent(window, true);
    EXPECT_EQ(Hit(kCentre), l.front->gameObject());
    EXPECT_EQ(Hit(kCentre + glm::vec2(80, 0)), l.back->gameObject());  // inside front, outside the mask

    // A disabled graphic or an inactive object takes nothing.
    l.front->gameObject()->GetComponent<Image>()->enabled(false);
    EXPECT_EQ(Hit(kCentre), l.back->gameObject());
    l.front->gameObject()->GetComponent<Image>()->enabled(true);
    window->gameObject()->SetActive(false);
    EXPECT_EQ(Hit(kCentre), l.back->gameObject());
}

TEST_F(EventSystemTest, CanvasSortOrderDecidesAcrossCanvases) {
    Canvas* overlay = MakeCanvas("Overlay", 10);
    RectTransform* top = FullScreen("Fade", overlay->transform());
    ImageOn(top);
    TwoLayers l = Layers();  // made later, but drawn under the overlay
    EXPECT_EQ(Hit(kCentre), top->gameObject());
    overlay->sortingOrder(-1);
    EXPECT_EQ(Hit(kCentre), l.front->gameObject());
    // Within a canvas, later siblings lie on top.
    l.back->SetAsLastSibling();
    EXPECT_EQ(Hit(kCentre), l.back->gameObject());
}

TEST_F(EventSystemTest, PressesBubbleToTheNearestHandler) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Box("Panel", canvas->transform(), {0, 0}, {400, 400});
    Recorder* panelLog = panel->gameObject()->AddComponent<Recorder>();
    RectTransform* row = Box("Row", panel, {0, 0}, {300, 100});
    RectTransform* icon = Box("Icon", row, {0, 0}, {50, 50});
    ImageOn(icon);  // no handler on the icon or the row
    Tap(kCentre);
    EXPECT_EQ(panelLog->Joined(), "down up click");

    // A disabled handler is skipped.
    Recorder* rowLog = row->gameObject()->AddComponent<Recorder>();
    rowLog->enabled(false);
    Tap(kCentre);
    EXPECT_TRUE(rowLog->events.empty());
    EXPECT_EQ(panelLog->events.size(), 6u);
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
    TwoLayers l = Layers();
    Input::PointerDown(Input::kMouse, kCentre);
    Input::PointerMove(Input::kMouse, {10, 10});
    Input::PointerUp(Input::kMouse, {10, 10});
    Deliver();
    // The pressed object keeps the pointer: it gets the release, but no click.
    EXPECT_EQ(l.frontLog->Joined(), "down begin drag up end");
    EXPECT_TRUE(l.backLog->events.empty());

    // Dragged off and back: still a click.
    l.frontLog->events.clear();
    Input::PointerDown(0, kCentre);
    Input::PointerMove(0, {10, 10});
    Input::PointerMove(0, kCentre);
    Input::PointerUp(0, kCentre);
    Deliver();
    EXPECT_EQ(l.frontLog->Joined(), "down begin drag drag up click end");
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractable) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Box("Button", canvas->transform(), {0, 0}, {300, 120});
    Image* image = ImageOn(rt);
    Button* button = rt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    Subscription sub = button->onClick.Subscribe([&] { ++clicks; });

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    // Pressed shows the pressed tint; released over it goes back.
    Input::PointerDown(0, kCentre);
    app.StepSeconds(0.2);  // past the tint's fade
    EXPECT_EQ(image->tint(), button->colors().pressedColor);
    EXPECT_EQ(image->drawColor(), button->colors().pressedColor);
    Input::PointerUp(0, kCentre);
    app.StepSeconds(0.5);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(image->tint(), button->colors().selectedColor);

    button->interactable(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
    app.StepSeconds(0.5);
    EXPECT_EQ(image->tint(), button->colors().disabledColor);

    // A canvas group above that is not interactable does the same.
    button->interactable(true);
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable(false);
    Tap(kCentre);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(clicks, 2);
    rt->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
    Tap(kCentre);
    EXPECT_EQ(clicks, 3);

    // Press() from code follows the same rule.
    button->interactable(false);
    button->Press();
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndReportDeltas) {
    Canvas* canvas = MakeCanvas();
    RectTransform* area = FullScreen("SlideArea", canvas->transform());
    area->gameObject()->AddComponent<InvisibleGraphic>();
    Recorder* log = area->gameObject()->AddComponent<Recorder>();
    Events().pixelDragThreshold(10);

    Input::PointerDown(0, {100, 100});
    Input::PointerMove(0, {106, 100});  // under the threshold
    Deliver();
    EXPECT_EQ(log->Joined(), "down");
    Input::PointerMove(0, {112, 100});
    Input::PointerMove(0, {130, 90});
    Input::PointerMove(0, {130, 90});  // no movement: nothing
    Deliver();
    Input::PointerUp(0, {140, 95});
    Deliver();
    EXPECT_EQ(log->Joined(), "down begin drag drag drag up click end");
    ASSERT_EQ(log->dragDeltas.size(), 3u);
    EXPECT_EQ(log->dragDeltas[0], glm::vec2(6, 0));
    EXPECT_EQ(log->dragDeltas[1], glm::vec2(18, -10));
    EXPECT_EQ(log->dragDeltas[2], glm::vec2(10, 5));
    EXPECT_EQ(Events().pointer(0), nullptr);  // a lifted touch is forgotten
}

TEST_F(EventSystemTest, TouchesAreTrackedIndependently) {
    Canvas* canvas = MakeCanvas();
    RectTransform* left = MakeRect("Left", canvas->transform(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* right = MakeRect("Right", canvas->transform(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ImageOn(left);
    ImageOn(right);
    Recorder* leftLog = left->gameObject()->AddComponent<Recorder>();
    Recorder* rightLog = right->gameObject()->AddComponent<Recorder>();

    Input::PointerDown(0, {200, 500});
    Input::PointerDown(1, {800, 500});
    Input::PointerMove(0, {250, 500});
    Input::PointerMove(1, {800, 400});  // crosses nothing: stays with the right side
    Input::PointerUp(1, {300, 400});    // released over the left side: no click anywhere
    Input::PointerMove(0, {260, 520});
    Deliver();
    EXPECT_EQ(rightLog->Joined(), "down begin drag drag up end");
    EXPECT_EQ(leftLog->Joined(), "down begin drag drag");
    ASSERT_NE(Events().pointer(0), nullptr);
    EXPECT_TRUE(Events().pointer(0)->dragging);
    EXPECT_EQ(Events().pointer(1), nullptr);
    EXPECT_EQ(leftLog->dragDeltas.back(), glm::vec2(10, 20));

    // A cancelled touch ends without a click.
    Input::PointerCancel(0);
    Deliver();
    EXPECT_EQ(leftLog->Joined(), "down begin drag drag up end");
}

TEST_F(EventSystemTest, HandlersMayDestroyOrDisableWhatTheyHit) {
    TwoLayers l = Layers();
    RectTransform* rt = Box("Button", l.canvas->transform(), {0, 0}, {100, 100});
    ImageOn(rt);
    Button* button = rt->gameObject()->AddComponent<Button>();
    Subscription sub = button->onClick.Subscribe([&] {
        rt->gameObject()->SetActive(false);
        Object::Destroy(l.front->gameObject());
    });
    Tap(kCentre);
    app.Step();
    EXPECT_EQ(Hit(kCentre), l.back->gameObject());
    Tap(kCentre);
    EXPECT_EQ(l.backLog->Joined(), "down up click");
}

// The first frame a player can use: some button takes a tap at its middle.
TEST_F(EventSystemTest, AButtonTakesATapOnlyWhenUsableAndUncovered) {
    EXPECT_FALSE(Events().AnyButtonTakesATap()) << "no button";
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Box("Button", canvas->transform(), {0, 0}, {300, 120});
    ImageOn(rt);
    Button* button = rt->gameObject()->AddComponent<Button>();
    app.Step();
    EXPECT_TRUE(Events().AnyButtonTakesATap());
    button->interactable(false);
    EXPECT_FALSE(Events().AnyButtonTakesATap()) << "not interactable";
    button->interactable(true);
    // A cover over the screen on a canvas above takes the tap.
    Canvas* cover = MakeCanvas("Cover", 10);
    ImageOn(FullScreen("Veil", cover->transform()));
    app.Step();
    EXPECT_FALSE(Events().AnyButtonTakesATap());
    cover->gameObject()->SetActive(false);
    app.Step();
    EXPECT_TRUE(Events().AnyButtonTakesATap());
    // Sliding in from beyond an edge, the cover's gone or not, its middle can't be reached.
    for (const glm::vec2 offscreen : {glm::vec2(0, -1200), glm::vec2(700, 0), glm::vec2(-700, 0), glm::vec2(0, 1200)}) {
        rt->anchoredPosition(offscreen);
        app.Step();
        EXPECT_FALSE(Events().AnyButtonTakesATap()) << offscreen.x << ", " << offscreen.y;
    }
}
