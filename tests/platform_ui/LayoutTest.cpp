#include "UiTestSupport.h"

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/support/AllocationCounter.h"

using namespace UiTest;

namespace {

// Position of a child's rectangle in its parent, from the parent's top-left corner (y down).
glm::vec2 FromTopLeft(const RectTransform& child) {
    const RectTransform& parent = *child.parentRect();
    const Rect c = child.canvasRect(), p = parent.canvasRect();
    return {c.x - p.x, p.yMax() - c.yMax()};
}

} // namespace

class LayoutTest : public UiFixture {
protected:
    RectTransform* Row(HorizontalLayoutGroup*& group, glm::vec2 size) {
        Canvas* canvas = MakeCanvas();
        RectTransform* row = Box("Row", canvas->transform(), {0, 0}, size);
        group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        return row;
    }
    static LayoutElement* Child(RectTransform* parent, const std::string& name, float preferredWidth) {
        RectTransform* rt = Box(name, parent, {0, 0}, {10, 10});
        LayoutElement* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->preferredWidth(preferredWidth);
        return e;
    }
    void Layout() { Canvases().Refresh(); }
};

TEST_F(LayoutTest, HorizontalPlacesChildrenByPreferredWidths) {
    HorizontalLayoutGroup* group;
    RectTransform* row = Row(group, {600, 100});
    group->padding({20, 0, 10, 0});
    group->spacing(10);
    group->childForceExpandWidth(false);
    group->childForceExpandHeight(false);
    LayoutElement* a = Child(row, "A", 100);
    LayoutElement* b = Child(row, "B", 200);
    LayoutElement* c = Child(row, "C", 50);
    b->preferredHeight(40);
    Layout();
    struct Expect {
        LayoutElement* e;
        float x, width;
    } expected[] = {{a, 20, 100}, {b, 130, 200}, {c, 340, 50}};
    for (const Expect& x : expected) {
        auto* rt = x.e->gameObject()->transformAs<RectTransform>();
        EXPECT_NEAR(FromTopLeft(*rt).x, x.x, 1e-3f) << rt->gameObject()->name();
        EXPECT_NEAR(FromTopLeft(*rt).y, 10, 1e-3f) << rt->gameObject()->name();
        EXPECT_NEAR(rt->size().x, x.width, 1e-3f) << rt->gameObject()->name();
    }
    EXPECT_NEAR(b->gameObject()->transformAs<RectTransform>()->size().y, 40, 1e-3f);
    EXPECT_NEAR(group->preferredSize(0), 20 + 100 + 10 + 200 + 10 + 50, 1e-3f);

    // Centred, a child switched off leaves the row, reordering follows.
    group->childAlignment(TextAnchor::MiddleCenter);
    a->gameObject()->SetActive(false);
    c->gameObject()->transform()->SetAsFirstSibling();
    Layout();
    const float start = 20 + (600 - 20 - 260) * 0.5f;
    EXPECT_NEAR(FromTopLeft(*c->gameObject()->transformAs<RectTransform>()).x, start, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*b->gameObject()->transformAs<RectTransform>()).x, start + 60, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*b->gameObject()->transformAs<RectTransform>()).y, 10 + (90 - 40) * 0.5f, 1e-3f);

    // Changing a preferred width moves the rest on the next refresh.
    c->preferredWidth(150);
    Layout();
    EXPECT_NEAR(FromTopLeft(*b->gameObject()->transformAs<RectTransform>()).x, 20 + (600 - 20 - 360) * 0.5f + 160,
                1e-3f);
}

TEST_F(LayoutTest, FlexibleAndForcedExpansionShareTheSpaceLeft) {
    HorizontalLayoutGroup* group;
    RectTransform* row = Row(group, {500, 100});
    LayoutElement* a = Child(row, "A", 100);
    LayoutElement* b = Child(row, "B", 100);
    a->flexibleWidth(3);
    Layout();
    // Force expand gives b a share of 1 too: 300 left over, 3:1.
    EXPECT_NEAR(a->gameObject()->transformAs<RectTransform>()->size().x, 100 + 225, 1e-3f);
    EXPECT_NEAR(b->gameObject()->transformAs<RectTransform>()->size().x, 100 + 75, 1e-3f);
    EXPECT_NEAR(b->gameObject()->transformAs<RectTransform>()->size().y, 100, 1e-3f);

    // Too little room: sizes fall from preferred toward minimum.
    a->flexibleWidth(-1);
    a->minWidth(50);
    b->minWidth(50);
    row->sizeDelta({150, 100});
    Layout();
    EXPECT_NEAR(a->gameObject()->transformAs<RectTransform>()->size().x, 75, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*b->gameObject()->transformAs<RectTransform>()).x, 75, 1e-3f);

    // Ignored children keep their own place and size.
    b->ignoreLayout(true);
    b->gameObject()->transformAs<RectTransform>()->sizeDelta({33, 33});
    Layout();
    EXPECT_NEAR(a->gameObject()->transformAs<RectTransform>()->size().x, 150, 1e-3f);
    EXPECT_NEAR(b->gameObject()->transformAs<RectTransform>()->size().x, 33, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    Canvas* canvas = MakeCanvas();
    RectTransform* gridRect = Box("Grid", canvas->transform(), {0, 0}, {400, 300});
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize({100, 50});
    grid->spacing({10, 5});
    grid->padding({5, 0, 7, 0});
    grid->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box("Cell" + std::to_string(i), gridRect, {0, 0}, {1, 1}));
    Layout();
    const glm::vec2 expected[] = {{5, 7}, {115, 7}, {225, 7}, {5, 62}, {115, 62}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(FromTopLeft(*cells[i]).x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(FromTopLeft(*cells[i]).y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(cells[i]->size(), glm::vec2(100, 50));
    }
    EXPECT_NEAR(grid->preferredSize(1), 7 + 50 + 5 + 50, 1e-3f);

    // From the lower-right corner, centred.
    grid->startCorner(GridLayoutGroup::Corner::LowerRight);
    grid->childAlignment(TextAnchor::MiddleCenter);
    grid->padding({});
    Layout();
    // 3 columns x 2 rows = 320 x 105 inside 400 x 300: starts at (40, 97.5).
    EXPECT_NEAR(FromTopLeft(*cells[0]).x, 40 + 220, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*cells[0]).y, 97.5f + 55, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*cells[3]).x, 40 + 220, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*cells[3]).y, 97.5f, 1e-3f);

    // Flexible: as many columns as fit the width.
    grid->constraint(GridLayoutGroup::Constraint::Flexible);
    grid->startCorner(GridLayoutGroup::Corner::UpperLeft);
    grid->childAlignment(TextAnchor::UpperLeft);
    gridRect->sizeDelta({215, 300});
    Layout();
    EXPECT_NEAR(FromTopLeft(*cells[2]).x, 0, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*cells[2]).y, 55, 1e-3f);
}

TEST_F(LayoutTest, NestedGroupsAndTextSizeTheirParents) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect("Column", canvas->transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {800, 600});
    auto* vertical = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->childForceExpandHeight(false);
    vertical->spacing(4);
    RectTransform* row = Box("Row", column, {0, 0}, {10, 10});
    auto* horizontal = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    horizontal->childForceExpandWidth(false);
    horizontal->childForceExpandHeight(false);
    Child(row, "A", 100)->preferredHeight(70);
    RectTransform* label = Box("Label", column, {0, 0}, {10, 10});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->fontSize(40);
    text->text("One line");
    Layout();
    EXPECT_NEAR(row->size().y, 70, 1e-3f);
    EXPECT_NEAR(row->size().x, 800, 1e-3f);  // stretched across the column
    EXPECT_NEAR(FromTopLeft(*label).y, 74, 1e-3f);
    const float oneLine = label->size().y;
    EXPECT_NEAR(oneLine, text->preferredHeight(), 1e-3f);

    // Text that needs two lines at the column's width grows the label.
    text->text("A much longer line of text that cannot stay on one line at this width at all");
    Layout();
    EXPECT_GT(label->size().y, oneLine * 1.5f);
}

// A screen's element built hidden and shown later, once the screen is up, is laid out and
// drawn on room kept since it was built: its parts, its groups' children, its texts' lines.
// Its twin, shown until then, leaves the frame's passes as much room as it needs.
TEST_F(LayoutTest, AnElementBuiltHiddenIsShownLaterWithoutAllocating) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect("Column", canvas->transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {600, 900});
    column->gameObject()->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight(false);
    const auto element = [&](const std::string& name) {
        // Names past the short-string room, so any copy of one would allocate.
        RectTransform* root = Box(name + "WithALongName", column, {0, 0}, {10, 10});
        ImageOn(root);
        // One group added before its children, one after.
        root->gameObject()->AddComponent<HorizontalLayoutGroup>();
        RectTransform* icon = Box(name + "IconWithALongName", root, {0, 0}, {10, 10});
        ImageOn(icon);
        icon->gameObject()->AddComponent<LayoutElement>()->preferredWidth(80);
        RectTransform* labels = Box(name + "LabelsWithALongName", root, {0, 0}, {10, 10});
        for (const char* words : {"NO THANKS", "a label long enough to wrap onto a second line in its box"}) {
            Text* text = Box(name + "TextWithALongName", labels, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
            text->text(words);
        }
        labels->gameObject()->AddComponent<VerticalLayoutGroup>();
        return root->gameObject();
    };
    GameObject* twin = element("Twin");
    GameObject* hidden = element("Hidden");
    hidden->SetActive(false);
    // The screen has been up a while, its twin hidden and shown again on it.
    for (bool shown : {false, true, false, true}) {
        twin->SetActive(shown);
        app.Step();
    }

    const size_t allocations = TestSupport::AllocationsDuring([&] {
        twin->SetActive(false);
        hidden->SetActive(true);
        app.Step();
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(hidden->transformAs<RectTransform>()->size().y, 10.0f);  // laid out by the column
}
