/*
 * Builds the shop screen: a background that stops presses, a top bar, a framed preview that can be
 * dragged, tabs, two rows of large tiles, a paged grid, page arrows with dots, and two coin
 * buttons. Each helper adds its piece under a part of the panel and stores the pointers the panel
 * needs. Tabs, tiles and dots are not made here: the panel and its dot manager get functions that
 * build one under a given parent. BigRows must run before the tile function is made, since that
 * captures the VIP row, and FinishPanel comes last.
 */
#include "scenes/ui/ShopPanelTemplate.h"

#include <string>

#include "app/ButtonNames.h"
#include "data/ShopPreviewContainer.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/PanelTemplate.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/menus/shop/PagePoint.h"
#include "ui/menus/shop/PagePointManager.h"
#include "ui/menus/shop/ShopPanel.h"
#include "ui/menus/shop/ShopTabBtn.h"
#include "ui/menus/shop/SkinBtn.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Transform;
using Platform::UI::Image;
using Platform::UI::RectTransform;
namespace Style = UI::Style;
using Scene::MainScene::UI::PagePoint;
using Scene::MainScene::UI::PagePointManager;
using Scene::MainScene::UI::ShopPanel;
using Scene::MainScene::UI::ShopTabBtn;
using Scene::MainScene::UI::SkinBtn;

constexpr Color kBackTop{0.16f, 0.20f, 0.46f};
constexpr Color kBackBottom{0.07f, 0.08f, 0.22f};
constexpr Color kCard{0.04f, 0.05f, 0.16f, 0.55f};
constexpr Color kFrame{0.98f, 0.97f, 0.94f};
constexpr Color kLockedVeil{0.05f, 0.06f, 0.18f, 0.55f};
constexpr Color kOwnedGlow{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kDotEmpty{1.0f, 1.0f, 1.0f, 0.25f};

// Layout, in reference units; heights from the top of the screen.
constexpr float kMargin = 40.0f;
constexpr float kTopMargin = 70.0f;            // as the coin counter's
constexpr float kTitleY = -300.0f;
// The bands follow closely, so a change to one moves its neighbours: the preview's frame ends at
// -792, the tabs span -805 to -915, the large tiles -925 to -1125, the grid -1145 to -1513, and
// the page row starts at -1522.
constexpr float kPreviewY = -520.0f;           // centre of the preview
constexpr float kPreviewSide = 520.0f;
constexpr float kPreviewBorder = 12.0f;
constexpr float kTabsY = -860.0f;
constexpr glm::vec2 kTabSize{280.0f, 110.0f};
constexpr float kTabSpacing = 24.0f;
constexpr float kBigRowY = -1025.0f;
constexpr glm::vec2 kBigSize{220.0f, 200.0f};
constexpr float kBigSpacing = 16.0f;
constexpr float kRowGroupGap = 48.0f;          // between the free row and the VIP row
constexpr float kGridTop = -1145.0f;
constexpr glm::vec2 kCellSize{176.0f, 176.0f};
constexpr glm::vec2 kCellSpacing{16.0f, 16.0f};
constexpr int kColumns = 5;
constexpr float kPagesY = -1570.0f;
constexpr glm::vec2 kArrowSize{120.0f, 96.0f};
constexpr float kArrowX = 330.0f;
constexpr float kDotSide = 34.0f;
constexpr float kDotSpacing = 22.0f;
// Positive, because the coin buttons are anchored to the bottom edge, unlike the heights above.
constexpr float kBuyY = 170.0f;                // from the bottom
constexpr glm::vec2 kBuySize{520.0f, 160.0f};
constexpr glm::vec2 kFreeSize{330.0f, 150.0f};
constexpr float kTileRadius = 30.0f;
constexpr float kTileIcon = 0.82f;             // icon side per unit of tile height
// Offset handed to the panel's parts: upwards for the top bar and the preview, downwards for the
// buttons, none for the background.
constexpr float kPartOffset = 600.0f;

// Places a rectangle by its centre, measured from the top centre of the parent: `y` is negative
// and names the middle, not the upper edge.
RectTransform* Top(const std::string& name, Transform* parent, float y, glm::vec2 size, float x = 0.0f) {
    return Style::MakeRect(name, parent, glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f),
                           glm::vec2(x, y), size);
}

// A child of the button's animated part, so it squashes with it.
RectTransform* Marker(UI::PushButton* button, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                      glm::vec2 size) {
    return Style::MakeRect(name, button->m_animationTransform.get(), anchor, anchor, glm::vec2(0.5f), offset, size);
}

// A round badge with an icon at a corner of the tile.
GameObject* Badge(UI::PushButton* button, const std::string& name, const std::string& icon, Style::Tone tone,
                  float side) {
    // The diameter is 0.42 of the side and the centre lies 0.22 inside the corner, so the badge
    // stays just within the tile. For a side of 176 it is about 74 wide, with its centre about 39
    // in.
    RectTransform* badge = Marker(button, name, glm::vec2(1.0f, 1.0f), glm::vec2(-0.22f * side, -0.22f * side),
                                  glm::vec2(0.42f * side));
    Style::Icon(Style::Stretched("Edge", badge), "circle", Style::ColorsOf(tone).edge)->preserveAspect(false);
    // The inset of 4 leaves a ring of the darker circle beneath visible as the badge's edge.
    Style::Icon(Style::Stretched("Face", badge, 4.0f), "circle", Style::ColorsOf(tone).face)->preserveAspect(false);
    Style::Icon(Style::Stretched("Icon", badge, 0.09f * side), icon);
    return badge->gameObject();
}

// A pill with a short word along the bottom of the tile.
GameObject* Ribbon(UI::PushButton* button, const std::string& name, const std::string& text, Style::Tone tone,
                   glm::vec2 tile) {
    // A grid tile of 176 gets a ribbon of about 141 by 46 with a font size of 27, the fraction cut
    // off; its lower side stays 4 units above the tile's bottom.
    const glm::vec2 size(0.8f * tile.x, 0.26f * tile.y);
    RectTransform* ribbon = Marker(button, name, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 0.5f * size.y + 4.0f), size);
    Style::Pill(ribbon, Style::ColorsOf(tone).face);
    Style::Label(Style::Stretched("Text", ribbon), text, int(0.6f * size.y), Style::kLabel, Style::ColorsOf(tone).outline);
    return ribbon->gameObject();
}

// An item's tile: the icon on the face, a glow behind it once owned, and the markers of how
// a locked one is obtained.
// `vip`: a tile of the VIP row, which carries the VIP marker while locked.
SkinBtn* BuildSkinBtn(Transform* parent, glm::vec2 size, bool vip) {
    UI::PushButton* button = BuildPushButton(parent, Style::Button("SkinBtn", "", Style::Tone::Blue, "star", size, Style::kFontButton, kTileRadius));
    GameObject* root = button->gameObject();
    root->SetActive(false);  // wakes once its members are set

    // The label takes no room: the icon fills the tile.
    Platform::UI::Image* icon = button->m_icons.front().get();
    button->m_texts.front()->gameObject()->SetActive(false);
    // The layout sizes the icon from its layout element, so the size is set there: 0.82 * 176 is
    // about 144. Without such an element the icon keeps the size it was built with.
    if (auto* element = icon->gameObject()->GetComponent<Platform::UI::LayoutElement>()) {
        element->preferredWidth(kTileIcon * size.y);
        element->preferredHeight(kTileIcon * size.y);
    }
    RectTransform* face = Platform::UI::RectTransform::From(button->targetGraphic()->transform());
    // The glow is a child of the face, inset by 12% of the height on each side, about 21 units on
    // a grid tile.
    RectTransform* info = Style::Stretched("Info", face, 0.12f * size.y);
    Style::Icon(info, "glow", kOwnedGlow)->preserveAspect(false);
    // Siblings are drawn in order, so the glow has to come first to lie behind the icon.
    info->SetAsFirstSibling();

    // Covers the face but not the button's lower edge: the height is less by kEdgeHeight and the
    // centre is raised by half of it, which keeps the veil's top level with the tile's.
    RectTransform* lock = Marker(button, "Lock", glm::vec2(0.5f), glm::vec2(0.0f, 0.5f * Style::kEdgeHeight),
                                 size - glm::vec2(0.0f, Style::kEdgeHeight));
    Style::RoundedBox(lock, kLockedVeil, kTileRadius);
    // Anchor and pivot are both the lower right corner, so the padlock stays inside the veil; on a
    // grid tile it is about 63 wide and 11 from each side.
    Style::Icon(Style::MakeRect("Padlock", lock, glm::vec2(1.0f, 0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(1.0f, 0.0f),
                                glm::vec2(-0.06f * size.y, 0.06f * size.y), glm::vec2(0.36f * size.y)),
                "lock");

    // The skin component refers to objects made above and by the button itself; it wakes with the
    // root at the end, after all of them are assigned.
    auto* skin = root->AddComponent<SkinBtn>();
    skin->m_pushBtn = button;
    skin->m_selector = button->m_selectedGameObject;
    skin->m_infoContainer = info->gameObject();
    skin->m_lockContainer = lock->gameObject();
    // The markers are made after the veil, so they are drawn over it and stay readable on a locked
    // tile.
    skin->m_rvCache = Ribbon(button, "Free", "FREE", Style::Tone::Green, size);
    // The badge is placed against the tile's corner first and then moved under the ribbon with its
    // world position kept. It stays in the corner, yet shows and hides together with the ribbon
    // through one object.
    Badge(button, "Video", "video", Style::Tone::Green, size.y)->transform()->SetParent(skin->m_rvCache->transform(), true);
    skin->m_trophyCache = Badge(button, "Trophy", "trophy", Style::Tone::Yellow, size.y);
    skin->m_missionContainer = Ribbon(button, "Mission", "MISSION", Style::Tone::Purple, size);
    skin->m_premiumContainer = Badge(button, "Premium", "gem", Style::Tone::Purple, size.y);
    skin->m_VIPContainer = Ribbon(button, "VIP", "VIP", Style::Tone::Yellow, size);
    // The same move as for the video badge: the crown follows the VIP ribbon's visibility and
    // keeps its corner.
    Badge(button, "Crown", "crown", Style::Tone::Yellow, size.y)->transform()->SetParent(skin->m_VIPContainer->transform(), true);
    // Shown while locked, as authored: the VIP row's marker on its tiles only.
    skin->m_premiumContainer->SetActive(false);
    // The row is known when the tile is built, so the marker is settled here by `vip` and not by
    // the item shown later.
    skin->m_VIPContainer->SetActive(vip);
    // The unlock effect is the button's own; the skin just gets pointers to it.
    skin->m_unlockFx = button->m_unlockFXGO;
    skin->m_unlockPS = button->m_unlockPS;
    root->SetActive(true);
    return skin;
}

// Makes one tab under the parent it is given; the panel calls it through m_shopTabBtnPrefab as it
// would copy a prefab.
ShopTabBtn* BuildTab(Transform* parent) {
    UI::PushButton* button =
        BuildPushButton(parent, Style::Button(ButtonNames::kShopTab, "", Style::Tone::Purple, "star", kTabSize,
                                              Style::kFontButton, kTileRadius));
    GameObject* root = button->gameObject();
    // Off while the members are set, as with the item tiles, so that the tab component wakes
    // complete.
    root->SetActive(false);
    // The tab row does not stretch its children, so this preferred size is what gives the tab its
    // 280 by 110.
    auto* element = root->AddComponent<Platform::UI::LayoutElement>();
    element->preferredWidth(kTabSize.x);
    element->preferredHeight(kTabSize.y);
    Platform::UI::Image* icon = button->m_icons.front().get();
    button->m_texts.front()->gameObject()->SetActive(false);
    // 0.8 * 110 makes the icon 88 units square; the hidden label leaves it the room.
    if (auto* iconSize = icon->gameObject()->GetComponent<Platform::UI::LayoutElement>()) {
        iconSize->preferredWidth(0.8f * kTabSize.y);
        iconSize->preferredHeight(0.8f * kTabSize.y);
    }
    // The current tab is the one that can't be pressed: ringed, not veiled.
    button->m_blackVeilGameObject = nullptr;
    auto* tab = root->AddComponent<ShopTabBtn>();
    tab->m_pushBtn = button;
    // The tab has a single image to recolour or swap, so the list holds one entry.
    tab->m_imgArray = {icon};
    root->SetActive(true);
    return tab;
}

// Makes one page dot: a faint disc with a bright one over it. The dot manager calls this through
// m_pointPrefab.
PagePoint* BuildDot(Transform* parent) {
    RectTransform* rt = Style::Centered("PagePoint", parent, glm::vec2(0.0f), glm::vec2(kDotSide));
    GameObject* go = rt->gameObject();
    go->SetActive(false);
    // Gives the dot its width in the row, whose layout does not stretch children.
    auto* element = go->AddComponent<Platform::UI::LayoutElement>();
    element->preferredWidth(kDotSide);
    element->preferredHeight(kDotSide);
    Style::Icon(Style::Stretched("Back", rt), "circle", kDotEmpty)->preserveAspect(false);
    RectTransform* inner = Style::Stretched("Inner", rt);
    Style::Icon(inner, "circle", Style::kSelected)->preserveAspect(false);
    // Scale 0 hides the bright disc without switching it off, so a new dot looks empty until its
    // component scales the disc up.
    inner->localScale(glm::vec3(0.0f));
    auto* point = go->AddComponent<PagePoint>();
    point->m_rectTransform = rt;
    point->m_inner = inner;
    go->SetActive(true);
    return point;
}

// A grid of tiles: `columns` wide, centred, filled from the top left.
Platform::UI::GridLayoutGroup* Grid(RectTransform* rt, glm::vec2 cell, glm::vec2 spacing, int columns) {
    auto* grid = rt->gameObject()->AddComponent<Platform::UI::GridLayoutGroup>();
    grid->cellSize(cell);
    grid->spacing(spacing);
    // The column count is fixed and the rows follow from the number of children, so tiles can be
    // added without changing the grid.
    grid->constraint(Platform::UI::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(columns);
    // A default for the paged grid; BigRows overrides it on the returned group.
    grid->childAlignment(Platform::TextAnchor::UpperCenter);
    return grid;
}

void Background(ShopPanel* panel) {
    RectTransform* back = PanelTemplate::Part(panel, "Background", glm::vec2(0.0f));
    Image* gradient = Style::Icon(Style::Stretched("Gradient", back), "gradient_vertical", kBackTop);
    gradient->preserveAspect(false);
    gradient->raycastTarget(true);  // the menu below takes no presses
    Image* bottom = Style::Icon(Style::Stretched("Bottom", back), "white", kBackBottom);
    bottom->preserveAspect(false);
    // Made second but moved to the front of the order, so the plain dark colour is drawn first and
    // the gradient of the upper colour lies over it.
    bottom->transform()->SetAsFirstSibling();
}

void TopBar(ShopPanel* panel) {
    RectTransform* part = PanelTemplate::Part(panel, "Top", glm::vec2(0.0f, kPartOffset));
    const glm::vec2 round = Style::kRoundButton * 1.15f;
    // Anchor and pivot are the screen's upper left corner, so the two margins count from the
    // screen's edges to this rectangle's own edges.
    RectTransform* home = Style::MakeRect("Home", part, glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f),
                                          glm::vec2(kMargin, -kTopMargin), round);
    panel->m_homeBtn = BuildPushButton(home, Style::Button(ButtonNames::kShopHome, "", Style::Tone::Blue, "home", round));
    panel->m_homeBtn->rectTransform()->anchoredPosition(0.5f * glm::vec2(round.x, -round.y));
    // The height is the top margin plus half the Home rectangle, which puts the title's middle
    // level with that rectangle's.
    Style::Label(Top("Title", part, -kTopMargin - 0.5f * round.y, glm::vec2(500.0f, 140.0f)), "SHOP", Style::kFontTitle);
}

void Preview(ShopPanel* panel, ShopPreviewContainer* stage, Platform::RenderTargetPtr target, InputControllers::SlideArea** area) {
    RectTransform* part = PanelTemplate::Part(panel, "Preview", glm::vec2(0.0f, kPartOffset));
    // The border is added on both sides: 520 + 2 * 12 = 544, so the window inside keeps its full
    // 520.
    const float outer = kPreviewSide + 2.0f * kPreviewBorder;
    RectTransform* frame = Top("PreviewFrame", part, kPreviewY, glm::vec2(outer));
    Style::SoftShadow(Style::Stretched("Shadow", frame), Style::kRadiusLarge);
    Style::RoundedBox(frame, kFrame, Style::kRadiusLarge);
    RectTransform* window = Style::Stretched("Window", frame, kPreviewBorder);
    // The mask is on the inner window, so it cuts the image at the border while the frame and its
    // shadow, outside it, stay whole.
    window->gameObject()->AddComponent<Platform::UI::RectMask>();
    // The image's width follows its height (made square by the shop).
    RectTransform* image = Style::MakeRect("PreviewImage", window, glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 1.0f),
                                           glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(100.0f, 0.0f));
    auto* raw = image->gameObject()->AddComponent<Platform::UI::RawImage>();
    // This test has to come before the next line: moving the target out leaves the pointer empty,
    // and a later test would take every preview for a missing one.
    if (!target) raw->color(kCard);  // no stage: an empty window
    raw->renderTarget(std::move(target));
    // Drags over the preview belong to the area laid on top of it, so the image itself takes no
    // part in hit tests.
    raw->raycastTarget(false);
    panel->m_rawImgTfm = image;
    panel->m_shopPreviewContainer = stage;

    // Added after the image, so it lies above it, and it fills the same window, so a drag counts
    // just inside the preview.
    RectTransform* drag = Style::Stretched("PreviewDrag", window);
    auto* slide = drag->gameObject()->AddComponent<InputControllers::SlideArea>();
    // Lets vertical movement through too, so the item can be turned about more than one axis.
    slide->horizontalOnly = false;
    slide->m_rectTransform = drag;
    *area = slide;
}

void Tabs(ShopPanel* panel, RectTransform* part) {
    RectTransform* row = Top("Tabs", part, kTabsY, glm::vec2(1000.0f, kTabSize.y));
    auto* layout = row->gameObject()->AddComponent<Platform::UI::HorizontalLayoutGroup>();
    layout->spacing(kTabSpacing);
    layout->childAlignment(Platform::TextAnchor::MiddleCenter);
    // Spare width is not shared out: tabs keep their size and gather in the middle. Three of them
    // take 3 * 280 + 2 * 24 = 888 of the row's 1000.
    layout->childForceExpandWidth(false);
    layout->childForceExpandHeight(false);
    // The placeholder of categories to come: a greyed tile with a lock.
    RectTransform* soon = Style::Centered("ComingSoon", row, glm::vec2(0.0f), kTabSize);
    // In the same row as the real tabs, so it needs the same preferred size to line up with them.
    auto* element = soon->gameObject()->AddComponent<Platform::UI::LayoutElement>();
    element->preferredWidth(kTabSize.x);
    element->preferredHeight(kTabSize.y);
    Style::RoundedBox(soon, Style::ColorsOf(Style::Tone::Grey).edge, kTileRadius);
    Style::Icon(Style::Stretched("Lock", soon, 24.0f), "lock", Color(1.0f, 1.0f, 1.0f, 0.6f));
    // Starts hidden; the panel holds the pointer and can show it.
    soon->gameObject()->SetActive(false);
    panel->m_horizontalLayoutGroup = layout;
    panel->m_tabBtnParent = row;
    panel->m_comingSoonTab = soon;
    // The function stands in for a prefab: the panel calls it with the parent of the new tab.
    panel->m_shopTabBtnPrefab = BuildTab;
}

// The row of free items and the row of VIP items, side by side over the grid.
void BigRows(ShopPanel* panel, RectTransform* part) {
    // Two tiles and the gap between them: 2 * 220 + 16 = 456. Both groups with the 48 between them
    // make the row 960 wide.
    const float groupWidth = 2.0f * kBigSize.x + kBigSpacing;
    RectTransform* rows = Top("BigRows", part, kBigRowY, glm::vec2(2.0f * groupWidth + kRowGroupGap, kBigSize.y));
    for (int i = 0; i < 2; ++i) {
        // Half a group plus half the gap, 252, to each side: the free row spans -480 to -24 and
        // the VIP row 24 to 480.
        const float x = (i == 0 ? -0.5f : 0.5f) * (groupWidth + kRowGroupGap);
        RectTransform* group = Style::Centered(i == 0 ? "RVRow" : "VIPRow", rows, glm::vec2(x, 0.0f),
                                               glm::vec2(groupWidth, kBigSize.y));
        // Two columns fill the group's width exactly; a third tile would wrap to a second line,
        // outside the row's height.
        Grid(group, kBigSize, glm::vec2(kBigSpacing), 2)->childAlignment(Platform::TextAnchor::MiddleCenter);
        (i == 0 ? panel->m_RVSkinBtnParent : panel->m_VIPSkinBtnParent) = group;
    }
    // The common parent of both groups, so the panel can switch the two rows with one object.
    panel->m_bigSkinBtnLineContainer = rows->gameObject();
}

void Pages(ShopPanel* panel, RectTransform* part) {
    // The arrows' centres lie 330 from the middle, so the row is 2 * 330 + 120 = 780 wide, out to
    // their outer edges.
    RectTransform* row = Top("Pages", part, kPagesY, glm::vec2(2.0f * kArrowX + kArrowSize.x, kArrowSize.y));
    RectTransform* left = Style::Centered("Left", row, glm::vec2(-kArrowX, 0.0f), kArrowSize);
    panel->m_leftArrowBtn =
        BuildPushButton(left, Style::Button(ButtonNames::kShopLeftArrow, "", Style::Tone::Blue, "arrow_left", kArrowSize));
    RectTransform* right = Style::Centered("Right", row, glm::vec2(kArrowX, 0.0f), kArrowSize);
    panel->m_rightArrowBtn =
        BuildPushButton(right, Style::Button(ButtonNames::kShopRightArrow, "", Style::Tone::Blue, "arrow_right", kArrowSize));
    // The space between the arrows, 660 - 120 = 540. A dot and its gap take 56, so ten dots need
    // 538 and an eleventh would run into the arrows.
    RectTransform* dots = Style::Centered("PagePoints", row, glm::vec2(0.0f), glm::vec2(2.0f * kArrowX - kArrowSize.x, kDotSide));
    auto* layout = dots->gameObject()->AddComponent<Platform::UI::HorizontalLayoutGroup>();
    layout->spacing(kDotSpacing);
    layout->childAlignment(Platform::TextAnchor::MiddleCenter);
    layout->childForceExpandWidth(false);
    layout->childForceExpandHeight(false);
    auto* manager = dots->gameObject()->AddComponent<PagePointManager>();
    // The manager makes as many dots as it needs by calling this function.
    manager->m_pointPrefab = BuildDot;
    panel->m_pagePointManager = manager;
}

void BuyButtons(ShopPanel* panel, RectTransform* part) {
    const float gap = 30.0f;
    // The pair is centred as a whole, though the buttons differ in width: 520 + 30 + 330 = 880.
    // That puts the centres at -180 and 275, and the gap runs from 80 to 110.
    const float width = kBuySize.x + gap + kFreeSize.x;
    RectTransform* buy = Style::MakeRect("RandomUnlock", part, glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f), glm::vec2(0.5f),
                                         glm::vec2(-0.5f * width + 0.5f * kBuySize.x, kBuyY), kBuySize);
    // "500" is the label the button is built with; the function passed along turns on its shine.
    panel->m_randomBuyBtn = BuildPushButton(buy, Style::Button(ButtonNames::kShopRandomUnlock, "500", Style::Tone::Green, "coin", kBuySize),
                                            [](UI::PushButton& b) { b.m_isShining = true; });
    // Anchored to the button's top with its own pivot at the bottom, so the caption stands 6 units
    // above the button. It hangs from the button itself and not from the animated part.
    Style::Label(Style::MakeRect("Caption", panel->m_randomBuyBtn->transform(), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 0.0f),
                                 glm::vec2(0.0f, 6.0f), glm::vec2(kBuySize.x, 60.0f)),
                 "UNLOCK RANDOM", Style::kFontSmall);
    RectTransform* free = Style::MakeRect("FreeCoins", part, glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f), glm::vec2(0.5f),
                                          glm::vec2(0.5f * width - 0.5f * kFreeSize.x, kBuyY), kFreeSize);
    // Marks the button as one for an ad and makes it bounce, through the same kind of function as
    // the unlock button's.
    panel->m_freeMoneyRVBtn = BuildPushButton(free, Style::Button(ButtonNames::kShopFreeCoins, "250", Style::Tone::Yellow, "video", kFreeSize),
                                              [](UI::PushButton& b) {
                                                  b.AdButton(true);
                                                  b.m_isBouncing = true;
                                              });
}

} // namespace

// The panel keeps the `stage` pointer, and `preview` is moved on to the image; an empty one is
// allowed and gives a plain, tinted window.
ShopPanel* ShopPanelTemplate::Build(Transform* canvas, ShopPreviewContainer* stage, Platform::RenderTargetPtr preview) {
    auto* panel = PanelTemplate::PanelRoot<ShopPanel>(canvas, "ShopPanel");
    Background(panel);
    TopBar(panel);
    // Set by Preview through its last parameter, as that helper returns nothing.
    InputControllers::SlideArea* area = nullptr;
    Preview(panel, stage, std::move(preview), &area);
    panel->m_slideAreaPreview = area;
    panel->m_previewRotationSpeed = glm::vec3(0.0f, 30.0f, 0.0f);
    panel->m_previewRotSensitivity = 40.0f;

    RectTransform* bottom = PanelTemplate::Part(panel, "Buttons", glm::vec2(0.0f, -kPartOffset));
    Tabs(panel, bottom);
    BigRows(panel, bottom);
    // Five columns and two rows: 5 * 176 + 4 * 16 = 944 wide and 2 * 176 + 16 = 368 high.
    RectTransform* grid = Top("Grid", bottom, kGridTop, glm::vec2(kColumns * kCellSize.x + (kColumns - 1) * kCellSpacing.x,
                                                                 2.0f * kCellSize.y + kCellSpacing.y));
    // Top places by the centre; with the pivot moved to the upper edge, the same position now
    // names the grid's top, which is what kGridTop means.
    grid->pivot(glm::vec2(0.5f, 1.0f));
    Grid(grid, kCellSize, kCellSpacing, kColumns);
    panel->m_gridSkinBtnParent = grid;
    // Matches the two rows the grid is sized for, ten tiles a page. Change both together, or tiles
    // will spill towards the page arrows.
    panel->m_btnCountPerPage = 2 * kColumns;
    // The parent decides the tile: the grid gives 176 by 176, any other parent 220 by 200, and the
    // VIP row also the VIP marker. Both pointers are copied when the function is made, so BigRows
    // must have set the VIP row by then, or no tile would be recognised as VIP.
    panel->m_skinBtnPrefab = [grid, vip = panel->m_VIPSkinBtnParent](Transform* parent) {
        return BuildSkinBtn(parent, parent == grid ? kCellSize : kBigSize, parent == vip.get());
    };
    Pages(panel, bottom);
    BuyButtons(panel, bottom);

    // Runs after the parts and members are in place; nothing is added to the panel after it.
    PanelTemplate::FinishPanel(panel);
    return panel;
}

} // namespace Brindo
