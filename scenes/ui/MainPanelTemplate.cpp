/*
 * Builds the main menu as a tree of rects and hands the panel component pointers to the pieces it
 * drives later. Build creates the root switched off, lays the veil first and a fading content
 * layer over it, then fills four sliding parts: title and keys, player card, level strip, buttons.
 * The helpers place rects by screen edge, and each piece's builder writes its texts, images and
 * buttons into the fields of MainPanel or of the strip's container. Those fields must be set
 * before FinishPanel, the last step, adds the click blocker and wakes the panel.
 */
#include "scenes/ui/MainPanelTemplate.h"

#include <string>

#include "app/ButtonNames.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/sprites/Sdf.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/PaintedSprite.h"
#include "scenes/ui/PanelTemplate.h"
#include "ui/framework/GameIcons.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/framework/VibrateButton.h"
#include "ui/menus/LevelProgressionContainer.h"
#include "ui/menus/MainPanel.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::UI::Image;
using Platform::UI::RectTransform;
namespace Style = UI::Style;
using Scene::MainScene::UI::LevelProgressionContainer;
using Scene::MainScene::UI::MainPanel;

constexpr Color kModal{0.02f, 0.03f, 0.12f, 0.62f};     // darkest at the top, clear at the bottom
constexpr Color kCard{0.04f, 0.05f, 0.16f, 0.58f};
constexpr Color kStripBack{0.04f, 0.05f, 0.16f, 0.8f};  // the road's gates show through less
constexpr Color kSlotEmpty{0.04f, 0.05f, 0.16f, 0.6f};
constexpr Color kKeyMissing{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Color kTitle{1.0f, 0.86f, 0.24f};
constexpr Color kTitleShade{0.93f, 0.42f, 0.10f};
constexpr Color kNextWorldTint{0.55f, 0.55f, 0.68f};

// Layout, in reference units from the screen's edges.
constexpr float kMargin = 40.0f;
constexpr float kTopMargin = 70.0f;             // as the coin counter's
constexpr glm::vec2 kCardSize{470.0f, 150.0f};
constexpr float kAvatarSide = 118.0f;
constexpr glm::vec2 kKeysSize{340.0f, 96.0f};   // under the coin counter
// Measured to the row's top edge, so with its height of 96 the row spans 196 to 292 below the
// screen's top.
constexpr float kKeysTop = 196.0f;
constexpr float kKeySide = 78.0f;
constexpr float kTitleY = -430.0f;              // title centre, from the top
constexpr int kTitleFont = 128;
constexpr float kStripY = -640.0f;              // strip centre, from the top
constexpr float kPictureSide = 170.0f;
constexpr float kPictureBorder = 10.0f;
constexpr float kStripScale = 3.0f;             // the slots' authored widths (30, 50) are scaled up
constexpr float kSlotHeight = 30.0f;
constexpr float kSlotSpacing = 6.0f;
constexpr float kRowGap = 44.0f;                // between a picture and the slots
constexpr float kSlotBackPadding = 22.0f;
constexpr glm::vec2 kPlaySize{720.0f, 200.0f};
constexpr float kPlayY = 340.0f;                // from the bottom
constexpr int kPlayFont = 92;
constexpr float kStartHintGap = 24.0f;          // between the start button and its hint
constexpr glm::vec2 kStartHintSize{720.0f, 90.0f};
constexpr int kStartHintFont = 60;
constexpr float kStartHintPulse = 1.08f;        // the hint's scale at the top of its beat
constexpr float kStartHintBeat = 0.6f;          // seconds one way
constexpr glm::vec2 kShopSize{300.0f, 140.0f};
constexpr float kSideButtonsY = 620.0f;         // from the bottom
// Unqualified uses in this file take this 520, not the 420 of PanelTemplate::kPartOffset. The top
// part needs the longer way: the title's box ends 530 below the screen's top, so a slide of 420
// would leave much more of it in view while it fades.
constexpr float kPartOffset = 520.0f;
constexpr float kVibrateGap = 30.0f;           // between the vibration toggle and the settings button

// The container receives this table whole and picks from it by position, so the order of the four
// entries is part of the contract. The last one is also the colour Strip gives each fill at first,
// so a slot looks "to come" until it is recoloured.
const std::array<Color, 4> kFillColors = {
    Color{0.38f, 0.82f, 0.25f},   // done
    Color{1.0f, 1.0f, 1.0f},      // to play
    Color{1.0f, 0.86f, 0.20f},    // to play, blinking
    kSlotEmpty,                   // to come
};

// Anchor and pivot are both the corner, so the offset runs from the screen's corner to the rect's
// own corner: x grows to the right, and y must be negative to go down, as in (40, -70) for the
// player card.
RectTransform* TopLeft(const std::string& name, Platform::Transform* parent, glm::vec2 offset, glm::vec2 size) {
    return Style::MakeRect(name, parent, glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f), offset, size);
}

// The mirror of TopLeft: both parts of the offset must be negative to move the rect into the
// screen.
RectTransform* TopRight(const std::string& name, Platform::Transform* parent, glm::vec2 offset, glm::vec2 size) {
    return Style::MakeRect(name, parent, glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(1.0f), offset, size);
}

// The pivot is the rect's middle, so y gives its centre and not its top edge: the title at -430
// with height 200 spans 330 to 530 from the top.
RectTransform* Top(const std::string& name, Platform::Transform* parent, float y, glm::vec2 size) {
    return Style::MakeRect(name, parent, glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f), glm::vec2(0.0f, y),
                           size);
}

// The pivot is the centre here too, so a caller that wants a margin from an edge adds half the
// size itself. The shop button, 300 wide with a margin of 40, gets x = 40 + 150 = 190.
RectTransform* Bottom(const std::string& name, Platform::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                      glm::vec2 size) {
    return Style::MakeRect(name, parent, anchor, anchor, glm::vec2(0.5f), offset, size);
}

Image* Modal(RectTransform* panel) {
    RectTransform* rt = Style::Stretched("Modal", panel);
    Image* modal = Style::Icon(rt, "gradient_vertical", kModal);
    // The gradient has to fill the whole screen whatever its shape, so its own proportions are
    // given up.
    modal->preserveAspect(false);
    // The veil takes part in hit tests, so a press that misses the buttons lands on it.
    modal->raycastTarget(true);
    return modal;
}

// Two copies of the same word make the raised look: the darker one sits 10 units lower and is
// created first, so the bright face is drawn over it. A change to the text or the font size must
// be made to both.
void Title(RectTransform* part) {
    RectTransform* rt = Top("Title", part, kTitleY, glm::vec2(1000.0f, 200.0f));
    RectTransform* shade = Style::Centered("Shade", rt, glm::vec2(0.0f, -10.0f), glm::vec2(1000.0f, 200.0f));
    Style::Label(shade, "SWITCHBACK", kTitleFont, kTitleShade, Style::kInk);
    Style::Label(Style::Stretched("Face", rt), "SWITCHBACK", kTitleFont, kTitle, Style::kInk);
}

// The avatar, the name and the rank pill.
void PlayerCard(MainPanel* panel, RectTransform* part) {
    RectTransform* card = TopLeft("PlayerCard", part, glm::vec2(kMargin, -kTopMargin), kCardSize);
    // Half the card's height, 75, is the radius of the pill's round ends, so the shadow follows
    // the same outline.
    Style::SoftShadow(Style::Stretched("Shadow", card), 0.5f * kCardSize.y);
    Style::Pill(card, kCard);
    // The centre lies 75 from the card's left end, the middle of its round cap. With a side of 118
    // this leaves 16 units free on the left, above and below.
    RectTransform* avatar = Style::MakeRect("Avatar", card, glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, 0.5f), glm::vec2(0.5f),
                                            glm::vec2(0.5f * kCardSize.y, 0.0f), glm::vec2(kAvatarSide));
    Image* ring = Style::Icon(avatar, "circle", Style::ColorsOf(Style::Tone::Blue).edge);
    ring->preserveAspect(false);
    RectTransform* face = Style::Stretched("Face", avatar, 7.0f);
    Style::Icon(face, "circle", Style::ColorsOf(Style::Tone::Blue).face)->preserveAspect(false);
    Style::Icon(Style::Stretched("Crown", face, 16.0f), "crown");

    // The text starts just past the square that holds the avatar: 150 + 6 = 156. The name and the
    // rank pill share this left edge.
    const float textLeft = kCardSize.y + 6.0f;
    RectTransform* name = Style::MakeRect("Name", card, glm::vec2(0.0f, 0.5f), glm::vec2(1.0f, 1.0f), glm::vec2(0.0f, 0.5f),
                                          glm::vec2(textLeft, -4.0f), glm::vec2(-textLeft - 24.0f, 0.0f));
    // The anchors span the card's upper half, and these two insets set the final edges in place of
    // the position and size passed above. The name gets x from 156 to 446 and y from 75 to 142 in
    // the card of 470 x 150, that is 290 x 67 units.
    name->offsetMin(glm::vec2(textLeft, 0.0f));
    name->offsetMax(glm::vec2(-24.0f, -8.0f));
    panel->m_playerNameText = Style::Label(name, "PLAYER", Style::kFontBody, Style::kLabel, Style::kInk,
                                           Platform::TextAnchor::MiddleLeft);
    // A player's name can be of any length: the text shrinks from the body size down to the
    // minimum to fit its box, so the card keeps its width.
    panel->m_playerNameText->resizeTextForBestFit(true);
    panel->m_playerNameText->resizeTextMinSize(Style::kFontSmall - 8);
    panel->m_playerNameText->resizeTextMaxSize(Style::kFontBody);

    RectTransform* rank = Style::MakeRect("Rank", card, glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 0.0f),
                                          glm::vec2(textLeft, 20.0f), glm::vec2(200.0f, 56.0f));
    Style::Pill(rank, Style::ColorsOf(Style::Tone::Yellow).face);
    panel->m_playerRankText =
        Style::Label(Style::Stretched("Text", rank), "RANK 0", Style::kFontSmall, Style::kLabel,
                     Style::ColorsOf(Style::Tone::Yellow).outline);
}

// Three key slots: a faint key always, the owned ones drawn over it.
void Keys(MainPanel* panel, RectTransform* part) {
    RectTransform* row = TopRight("Keys", part, glm::vec2(-kMargin, -kKeysTop), kKeysSize);
    Style::Pill(row, kCard);
    for (int i = 0; i < 3; ++i) {
        // Slots are placed around the row's centre, one key and a gap of 22 apart: x = -100, 0,
        // 100. The outer keys end at 139, which leaves 31 units to each end of the 340 wide pill.
        const glm::vec2 at((float(i) - 1.0f) * (kKeySide + 22.0f), 0.0f);
        RectTransform* slot = Style::Centered("Slot" + std::to_string(i), row, at, glm::vec2(kKeySide));
        Style::Icon(slot, "key", kKeyMissing);
        // The bright key is a child of the faint one, so it is drawn over it at the same size. The
        // panel gets the bright images in slot order, left to right, and can hide one without
        // touching the faint key below.
        RectTransform* key = Style::Stretched("Key", slot);
        panel->m_keyImgArray.emplace_back(Style::Icon(key, "key"));
    }
}

// A world picture in a white frame with a soft shadow.
Image* Picture(RectTransform* parent, const std::string& name, float x) {
    // The frame grows by the border on both sides, 170 + 2 * 10 = 190, and the picture is inset by
    // the same 10, so it keeps its side of 170. Its sprite is plain white at first; Strip passes
    // the real pictures to the container.
    RectTransform* frame = Style::Centered(name, parent, glm::vec2(x, 0.0f), glm::vec2(kPictureSide + 2.0f * kPictureBorder));
    Style::SoftShadow(Style::Stretched("Shadow", frame), Style::kRadius + kPictureBorder);
    Style::RoundedBox(frame, Style::kLabel, Style::kRadius + kPictureBorder);
    Image* picture = Style::Icon(Style::Stretched("Picture", frame, kPictureBorder), "white");
    picture->preserveAspect(false);
    return picture;
}

// Drawn as the atlas's "pill_frame" (radius 64, 194 x 132 pixels), so the slot's image
// stretches it the same way, with a wider band in gold.
const Platform::Sprite* BonusFrame() {
    static constexpr float kRadius = 64.0f, kBand = 14.0f;
    static constexpr int kWidth = 194, kHeight = 132;
    // The outline starts one pixel inside the texture and its corners have a radius of 64, so a
    // border of 65 keeps each corner whole when the sprite stretches. What stretches is the
    // middle, 64 x 2 pixels.
    const float border = kRadius + 1.0f;
    return PaintedSprite("bonus_frame", kWidth, kHeight, [=](Platform::SpritePainter& p) {
        // The box leaves one pixel clear on every side, so the outline does not touch the
        // texture's edge.
        const auto box = [=](glm::vec2 q) {
            return Platform::Sdf::Box(q, glm::vec2(1.0f), glm::vec2(kWidth - 1.0f, kHeight - 1.0f), kRadius);
        };
        p.FillWith([=](glm::vec2 q) { return Platform::Sdf::Stroke(box(q) + kBand / 2, kBand / 2); },
                   [](glm::vec2 q) { return q.y < kHeight * 0.5f ? glm::vec4(1.0f, 0.93f, 0.45f, 1.0f) : glm::vec4(1.0f, 0.70f, 0.12f, 1.0f); });
    }, {border, border, border, border});
}

// Builds the row of slots between two world pictures and fills the container's arrays. The arrays
// run in parallel: entry i of the layout elements, fills, strokes and bonus icons belongs to slot
// i, so all four must grow together in the loop.
LevelProgressionContainer* Strip(RectTransform* part, std::vector<const Platform::Sprite*> pictures) {
    RectTransform* strip = Top("LevelProgression", part, kStripY, glm::vec2(1000.0f, kPictureSide + 40.0f));
    auto* container = strip->gameObject()->AddComponent<LevelProgressionContainer>();

    // The slots, laid out at their authored widths, then scaled up as one row.
    constexpr int kSlots = 4;
    // Room for three ordinary slots, one bonus slot and three gaps. At widths of 30 and 50 this is
    // 90 + 50 + 18 = 158 authored units, or 474 once scaled by 3.
    const float rowWidth = 3.0f * LevelProgressionContainer::kSlotWidth + LevelProgressionContainer::kBonusSlotWidth +
                           (kSlots - 1) * kSlotSpacing;
    const glm::vec2 backSize(rowWidth * kStripScale + 2.0f * kSlotBackPadding, kSlotHeight * kStripScale + 2.0f * kSlotBackPadding);
    RectTransform* back = Style::Centered("SlotsBack", strip, glm::vec2(0.0f), backSize);
    Style::Pill(back, kStripBack);
    RectTransform* row = Style::Centered("Slots", strip, glm::vec2(0.0f), glm::vec2(rowWidth, kSlotHeight));
    // The scale sits on the row alone, so the layout and the container go on working in authored
    // units. Whatever lies beside the row, such as its back and the pictures, must multiply by
    // kStripScale itself.
    row->localScale(glm::vec3(kStripScale, kStripScale, 1.0f));
    auto* layout = row->gameObject()->AddComponent<Platform::UI::HorizontalLayoutGroup>();
    layout->spacing(kSlotSpacing);
    layout->childAlignment(Platform::TextAnchor::MiddleCenter);
    // Slots keep their preferred widths instead of sharing out the spare room. All four start at
    // the ordinary width, which takes 20 units less than the row has, the room one slot needs to
    // become the bonus one.
    layout->childForceExpandWidth(false);
    for (int i = 0; i < kSlots; ++i) {
        RectTransform* slot = Style::Centered("Slot" + std::to_string(i), row, glm::vec2(0.0f),
                                              glm::vec2(LevelProgressionContainer::kSlotWidth, kSlotHeight));
        auto* element = slot->gameObject()->AddComponent<Platform::UI::LayoutElement>();
        element->preferredWidth(LevelProgressionContainer::kSlotWidth);
        element->preferredHeight(kSlotHeight);
        // The fill is inset by 2 units, 6 on screen after the scale, and made before the stroke,
        // so the outline is drawn over its rim.
        Image* fill = Style::Pill(Style::Stretched("Fill", slot, 2.0f), kSlotEmpty);
        Image* stroke = Style::Pill(Style::Stretched("Stroke", slot), Style::kLabel);
        stroke->sprite(Platform::SpriteAtlas::Get("pill_frame"));
        // Each slot gets a star, switched off, so the container can mark whichever slot holds the
        // bonus level without building anything.
        RectTransform* bonus = Style::Centered("Bonus", slot, glm::vec2(0.0f, 0.5f), glm::vec2(kSlotHeight * 0.9f));
        Style::Icon(bonus, "star", Style::kSelected);
        bonus->gameObject()->SetActive(false);
        container->m_levelLayoutElementArray.emplace_back(element);
        container->m_fillImgArray.emplace_back(fill);
        container->m_strokeImgArray.emplace_back(stroke);
        container->m_bonusIconGOArray.emplace_back(bonus->gameObject());
    }
    // A white outline, and a thicker golden one for the bonus level.
    container->m_strokeSpriteArray = {Platform::SpriteAtlas::Get("pill_frame"), BonusFrame()};

    // From the strip's centre: half the scaled row, the gap, half a picture and its border, 237 +
    // 44 + 85 + 10 = 376. The frame's inner edge is then at 281, 44 from the slots and 22 from
    // their back, and its outer edge at 471 stays within the strip's half width of 500.
    const float pictureX = 0.5f * rowWidth * kStripScale + kRowGap + 0.5f * kPictureSide + kPictureBorder;
    container->m_worldPreviewImgArray[0] = Picture(strip, "World", -pictureX);
    Image* next = Picture(strip, "NextWorld", pictureX);
    next->color(kNextWorldTint);
    // The lock is an image of its own on top of the picture, so it keeps its own colour while the
    // picture below is dimmed.
    RectTransform* lock = Style::Centered("Lock", next->transform(), glm::vec2(0.0f), glm::vec2(0.55f * kPictureSide));
    Style::Icon(lock, "lock");
    container->m_worldPreviewImgArray[1] = next;
    container->m_worldPreviewSpriteArray = std::move(pictures);
    container->m_fillColors = kFillColors;
    return container;
}

// The vibration toggle above the settings button, where players look for it.
void VibrateToggle(RectTransform* part, glm::vec2 size) {
    RectTransform* slot = Bottom("Vibrate", part, glm::vec2(1.0f, 0.0f),
                                 glm::vec2(-kMargin - 0.5f * kShopSize.y, kSideButtonsY + size.y + kVibrateGap), size);
    // The button must be built with an icon: the toggle takes the first entry of its icon list
    // below, and front() on an empty list is undefined. The sprite named here is also the one the
    // toggle uses for "on".
    UI::PushButton* button = BuildPushButton(slot, Style::Button(ButtonNames::kVibrate, "", Style::Tone::Grey, "vibration_on", size));
    auto* toggle = button->gameObject()->AddComponent<UI::VibrateButton>();
    toggle->m_vibration = UI::GameIcons::Sprite("vibration_on");
    toggle->m_noVibration = UI::GameIcons::Sprite("vibration_off");
    toggle->m_image = button->m_icons.front().get();
    toggle->m_pushButton = button;
}

// The words under the start button, beating gently, so a new player knows what to do; they
// go with the button (a slide start has none).
void StartHint(UI::PushButton* start) {
    // Hung from the middle of the button's bottom edge by its own top edge. With the button's
    // bottom 240 above the screen's bottom, the hint takes 216 down to 126. As the button's child
    // it moves and hides with it.
    RectTransform* hint = Style::MakeRect("StartHint", start->transform(), glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f),
                                          glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -kStartHintGap), kStartHintSize);
    Style::Label(hint, std::string(MainPanelTemplate::kStartHintText), kStartHintFont, Style::kLabel, Style::kInk);
    // The hint swells to 1.08 and back without end, 1.2 seconds for a full beat. Since the pivot
    // is the top edge, it grows downwards and the gap to the button stays the same.
    Platform::TransformTweens::Scale(*hint, kStartHintPulse, kStartHintBeat)
        .SetEase(Platform::EaseType::InOutSine)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

void Buttons(MainPanel* panel, RectTransform* part) {
    RectTransform* play = Bottom("Play", part, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, kPlayY), kPlaySize);
    panel->m_startBtn = BuildPushButton(play, Style::Button(ButtonNames::kStart, "PLAY", Style::Tone::Green, "play",
                                                   kPlaySize, kPlayFont),
                                        [](UI::PushButton& b) {
                                            b.m_isBouncing = true;
                                            b.m_isShining = true;
                                        });
    StartHint(panel->m_startBtn.get());
    RectTransform* shop =
        Bottom("Shop", part, glm::vec2(0.0f, 0.0f), glm::vec2(kMargin + 0.5f * kShopSize.x, kSideButtonsY), kShopSize);
    panel->m_shopBtn = BuildPushButton(shop, Style::Button(ButtonNames::kShop, "SHOP", Style::Tone::Blue, "cart", kShopSize));
    const glm::vec2 round = Style::kRoundButton * 1.15f;
    // Half the shop button's height, 70, sets the distance from the right edge here, so the centre
    // is 110 from it. VibrateToggle uses the same x, which keeps the two round buttons in one
    // column; change both together.
    RectTransform* settings =
        Bottom("Settings", part, glm::vec2(1.0f, 0.0f), glm::vec2(-kMargin - 0.5f * kShopSize.y, kSideButtonsY), round);
    panel->m_settingsBtn =
        BuildPushButton(settings, Style::Button(ButtonNames::kSettings, "", Style::Tone::Grey, "gear", round));
    VibrateToggle(part, round);
}

} // namespace

MainPanel* MainPanelTemplate::Build(Platform::Transform* canvas, InputControllers::SlideArea* slideArea,
                                   std::vector<const Platform::Sprite*> worldPictures) {
    // The root comes back switched off, so nothing in the tree wakes while its fields are still
    // empty.
    auto* panel = PanelTemplate::PanelRoot<MainPanel>(canvas, "MainPanel");
    RectTransform* root = RectTransform::From(panel->transform());
    panel->m_modalImg = Modal(root);
    panel->m_slideArea = slideArea;

    // Everything but the veil goes under this group, so the panel can fade its contents and leave
    // the veil alone.
    RectTransform* content = Style::Stretched("Content", root);
    panel->m_containerFadeCanvasGroup = content->gameObject()->AddComponent<Platform::UI::CanvasGroup>();

    RectTransform* top = PanelTemplate::Part(panel, "Top", glm::vec2(0.0f, kPartOffset), PanelTemplate::kPartDuration, content);
    Title(top);
    Keys(panel, top);

    // The player card, like the strip below, is made with MovingPart and kept in a field of its
    // own instead of joining the panel's common list of containers. The top and bottom parts join
    // that list through Part.
    UI::MoveAndFadeRectTransform* player =
        PanelTemplate::MovingPart(content, "Player", glm::vec2(-kPartOffset, 0.0f));
    PlayerCard(panel, player->m_rectTfm.get());
    panel->m_playerContainerMoveAndFade = player;

    UI::MoveAndFadeRectTransform* strip = PanelTemplate::MovingPart(content, "Strip", glm::vec2(0.0f, kPartOffset));
    panel->m_levelProgressionContainer = Strip(strip->m_rectTfm.get(), std::move(worldPictures));
    panel->m_levelProgressionContainerMoveAndFade = strip;

    RectTransform* bottom =
        PanelTemplate::Part(panel, "Bottom", glm::vec2(0.0f, -kPartOffset), PanelTemplate::kPartDuration, content);
    Buttons(panel, bottom);

    // Must stay last: a child added to the root afterwards would lie above the click blocker.
    PanelTemplate::FinishPanel(panel);
    return panel;
}

} // namespace Brindo
