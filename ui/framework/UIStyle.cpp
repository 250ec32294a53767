/*
 * Builds the interface's shared visual pieces as trees of rects carrying image and text
 * components. Rect helpers place a child, graphic helpers put one image or text on a rect, and the
 * two Build functions combine both into a button or a popup frame. Rounded shapes come from sliced
 * sprites whose corners are scaled by sprite radius over wanted radius. Nothing is remembered
 * between calls; the returned structs hold pointers for the caller to fill and animate. A pill
 * reads its rect's height when it is made, so offsets and sizes have to be set first.
 */
#include "ui/framework/UIStyle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/GameIcons.h"

namespace Brindo::UI::Style {
namespace {

using Platform::GameObject;
using Platform::Transform;
using Platform::UI::CanvasGroup;
using Platform::UI::Image;
using Platform::UI::ImageType;
using Platform::UI::RectTransform;
using Platform::UI::Text;

// Atlas sprites and the corner radius (pixels) each was drawn with.
constexpr const char* kPillSprite = "pill";
constexpr float kPillSpriteRadius = 64.0f;
constexpr const char* kBoxSprite = "rounded_rect_large";
constexpr float kBoxSpriteRadius = 48.0f;
constexpr const char* kShadowSprite = "shadow_pill";
constexpr float kShadowSpriteRadius = 64.0f;
// Width of the blurred rim at the sprite's own scale. It scales with the corners, so a 64 unit
// radius gets a 16 unit rim.
constexpr float kShadowSpriteBlur = 16.0f;
// BuildButtonLook scales this one with kPillSpriteRadius, so both pill sprites must share one
// corner radius.
constexpr const char* kFrameSprite = "pill_frame";
constexpr const char* kBoxFrameSprite = "rounded_frame";
constexpr float kBoxFrameSpriteRadius = 24.0f;
constexpr const char* kCircleSprite = "circle";
constexpr const char* kShineSprite = "shine";

constexpr float kOutlineRatio = 0.085f;   // outline width per unit of font size
constexpr float kIconRatio = 0.56f;       // icon side per unit of button height
constexpr float kLabelSpacing = 18.0f;    // between a button's icon and label
constexpr float kGlossHeight = 0.42f;     // of the face, at its top
constexpr float kShineWidth = 0.7f;       // of the button's height
constexpr float kSelectedRing = 12.0f;    // how far the selection ring stands out
constexpr float kHeaderInset = 18.0f;     // header band inside the window's border
constexpr float kCloseInset = 10.0f;      // close button centre, in from the window's corner

// Indexed by the numeric value of Tone: rows must keep the enum's order, and a new tone needs a
// row here.
const ToneColors kTones[] = {
    {{0.38f, 0.82f, 0.25f}, {0.20f, 0.58f, 0.14f}, {0.09f, 0.33f, 0.07f}},  // Green
    {{0.22f, 0.62f, 0.98f}, {0.11f, 0.40f, 0.80f}, {0.05f, 0.20f, 0.48f}},  // Blue
    {{1.00f, 0.76f, 0.16f}, {0.88f, 0.50f, 0.05f}, {0.52f, 0.26f, 0.02f}},  // Yellow
    {{0.96f, 0.32f, 0.32f}, {0.74f, 0.15f, 0.19f}, {0.45f, 0.06f, 0.09f}},  // Red
    {{0.64f, 0.40f, 0.96f}, {0.43f, 0.23f, 0.74f}, {0.25f, 0.10f, 0.46f}},  // Purple
    {{0.66f, 0.70f, 0.76f}, {0.45f, 0.48f, 0.56f}, {0.23f, 0.25f, 0.31f}},  // Grey
};

// A larger multiplier draws smaller corners: a 48 pixel corner at 1.333 comes out 36 units wide.
// Slicing keeps the corners at that size while the middle stretches to the rect.
Image* SlicedImage(RectTransform* rt, const char* sprite, const Color& color, float pixelsPerUnit, bool raycast) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite(GameIcons::Sprite(sprite));
    image->type(ImageType::Sliced);
    image->pixelsPerUnitMultiplier(pixelsPerUnit);
    image->color(color);
    image->raycastTarget(raycast);
    return image;
}

} // namespace

const ToneColors& ColorsOf(Tone tone) { return kTones[static_cast<int>(tone)]; }

// The outline grows with the font: size 56 gives 4.76 units, size 76 gives 6.46.
float OutlineFor(int fontSize) { return fontSize * kOutlineRatio; }

// `size` is relative to the anchors: with equal anchors it is the size itself, with anchors apart
// it is added to the span between them, so a negative value leaves a margin.
RectTransform* MakeRect(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    return RectTransform::Create(name, parent, anchorMin, anchorMax, pivot, position, size);
}

RectTransform* Centered(const std::string& name, Transform* parent, glm::vec2 offset, glm::vec2 size) {
    return MakeRect(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), offset, size);
}

// The inset is doubled because the central pivot splits the change between both sides. A negative
// inset grows the child past its parent: -12 gives a size delta of +24, as the selection ring
// uses.
RectTransform* Stretched(const std::string& name, Transform* parent, float inset) {
    return MakeRect(name, parent, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
                    glm::vec2(-2.0f * inset));
}

// Radius 36 gives a multiplier of 48 / 36 = 1.333. The floor of 1 keeps a zero radius from
// dividing by zero.
Image* RoundedBox(RectTransform* rt, const Color& color, float radius, bool raycast) {
    return SlicedImage(rt, kBoxSprite, color, kBoxSpriteRadius / std::max(radius, 1.0f), raycast);
}

// Corners are half the height measured now: a 150 high rect gets 64 / 75 = 0.853. A later change
// of height would keep the old corner scale.
Image* Pill(RectTransform* rt, const Color& color, bool raycast) {
    const float height = std::max(rt->size().y, 1.0f);
    return SlicedImage(rt, kPillSprite, color, kPillSpriteRadius / (0.5f * height), raycast);
}

// On a square rect the half-height corners meet, which turns the pill into a circle.
Image* ItemDisc(RectTransform* rt) { return Pill(rt, ColorsOf(Tone::Blue).face); }

Image* SoftShadow(RectTransform* rt, float radius) {
    const float pixelsPerUnit = kShadowSpriteRadius / std::max(radius, 1.0f);
    const float reach = kShadowSpriteBlur / pixelsPerUnit;
    rt->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rt->pivot(glm::vec2(0.5f));
    rt->sizeDelta(glm::vec2(2.0f * reach));
    rt->anchoredPosition(kShadowOffset);
    // The sprite is drawn at half alpha: the tint doubles it back to kShadow's.
    const Color tint(0.0f, 0.0f, 0.0f, std::min(2.0f * kShadow.a, 1.0f));
    return SlicedImage(rt, kShadowSprite, tint, pixelsPerUnit, false);
}

Image* Icon(RectTransform* rt, const std::string& sprite, const Color& color) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite(GameIcons::Sprite(sprite));
    image->preserveAspect(true);
    image->color(color);
    image->raycastTarget(false);
    return image;
}

// With wrapping off the text stays on one line, so the rect must be wide enough or the caller must
// turn on best fit, as BuildPopupFrame does for its title.
Text* Label(RectTransform* rt, const std::string& text, int fontSize, const Color& color, const Color& outline,
            Platform::TextAnchor alignment) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text(text);
    label->fontSize(fontSize);
    label->color(color);
    label->outlineColor(outline);
    label->outlineWidth(OutlineFor(fontSize));
    label->alignment(alignment);
    label->wrap(false);
    label->raycastTarget(false);
    return label;
}

Text* BodyText(RectTransform* rt, const std::string& text, int fontSize) {
    auto* body = rt->gameObject()->AddComponent<Text>();
    body->text(text);
    body->fontSize(fontSize);
    body->color(kBodyText);
    body->alignment(Platform::TextAnchor::MiddleCenter);
    body->wrap(true);
    body->lineSpacing(1.15f);
    body->raycastTarget(false);
    return body;
}

// Covers only its parent, so it dims the whole screen just when that parent fills it.
Image* Veil(Transform* parent, const Color& color) {
    RectTransform* rt = Stretched("Veil", parent);
    auto* veil = rt->gameObject()->AddComponent<Image>();
    veil->color(color);
    veil->raycastTarget(true);
    return veil;
}

// Creates no objects, it only fills the spec. The name is copied, so the view need not outlive the
// call.
ButtonSpec Button(std::string_view name, const std::string& text, Tone tone, const std::string& icon, glm::vec2 size,
                  int fontSize, float radius) {
    ButtonSpec design;
    design.name = std::string(name);
    design.text = text;
    design.tone = tone;
    design.icon = icon;
    design.size = size;
    design.fontSize = fontSize;
    design.radius = radius;
    return design;
}

// Parts that bounce or fade sit under Animation; the selection ring is its sibling, so it stays
// still and opaque meanwhile. Later siblings lie over earlier ones, which makes the order shadow,
// edge, face, veil, badge matter. Optional parts are built anyway and switched off, so every
// pointer in the result is set whatever the spec says.
ButtonLook BuildButtonLook(Transform* parent, const ButtonSpec& design) {
    const ToneColors& tone = ColorsOf(design.tone);
    const float height = design.size.y;
    const bool tile = design.radius > 0.0f;
    // A pill, or a tile with rounded corners.
    const auto shape = [&](RectTransform* rt, const Color& color, bool raycast = false) {
        return tile ? RoundedBox(rt, color, design.radius, raycast) : Pill(rt, color, raycast);
    };
    ButtonLook look;
    look.root = Centered(design.name, parent, glm::vec2(0.0f), design.size);

    look.animation = Stretched("Animation", look.root);
    look.fadeGroup = look.animation->gameObject()->AddComponent<CanvasGroup>();
    look.shadow = SoftShadow(Stretched("Shadow", look.animation), tile ? design.radius : 0.5f * height);
    look.edge = shape(Stretched("Edge", look.animation), tone.edge);

    // The face stands on the edge, which shows below it as the button's thickness.
    RectTransform* face = Stretched("Face", look.animation);
    // Raised before the shape is made, so a pill in a 150 high button measures 136 and gets 68
    // unit corners rather than 75.
    face->offsetMin(glm::vec2(0.0f, kEdgeHeight));
    // The only graphic of the button that takes pointer events; the veil lets presses through to
    // it.
    look.face = shape(face, tone.face, true);

    // At height 150 the band is (150 - 14) * 0.42 = 57.12 high and starts 12 below the face's top.
    // On a pill it is 75 narrower than the face, 37.5 at either end, to stay clear of the round
    // ends.
    const float glossHeight = (height - kEdgeHeight) * kGlossHeight;
    RectTransform* gloss = MakeRect("Gloss", face, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f), glm::vec2(0.5f, 1.0f),
                                    glm::vec2(0.0f, -0.08f * height),
                                    glm::vec2(tile ? -design.radius : -0.5f * height, glossHeight));
    // Capped at half the band's height, so a tile's large corners can't outgrow the thin band.
    tile ? RoundedBox(gloss, kGloss, std::min(design.radius, 0.5f * glossHeight)) : Pill(gloss, kGloss);

    // The shine sweeps inside the straight middle of the face, so it never leaves the pill.
    RectTransform* mask = Stretched("ShineMask", face);
    // At height 150 this trims 45 from either end, leaving 350 of a 440 wide button.
    mask->offsetMin(glm::vec2(0.3f * height, 0.0f));
    mask->offsetMax(glm::vec2(-0.3f * height, 0.0f));
    mask->gameObject()->AddComponent<Platform::UI::RectMask>();
    // Full height, parked at minus half its size: just left of the mask, where the button's
    // shine loop puts it back.
    const glm::vec2 shineSize(kShineWidth * height, 0.0f);
    // At height 150 the band is 105 wide and centred 52.5 left of the mask's edge, so it spans
    // -105 to 0 and is fully hidden.
    RectTransform* shine = MakeRect("Shine", mask, glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(0.5f),
                                    -0.5f * shineSize, shineSize);
    look.shine = Icon(shine, kShineSprite, kShine);
    // Icon turned this on; off, the band fills the face's height whatever the sprite's
    // proportions.
    look.shine->preserveAspect(false);

    // Icon and label side by side, centred on the face.
    RectTransform* content = Stretched("Content", face);
    auto* row = content->gameObject()->AddComponent<Platform::UI::HorizontalLayoutGroup>();
    row->childAlignment(Platform::TextAnchor::MiddleCenter);
    row->spacing(kLabelSpacing);
    row->childForceExpandWidth(false);
    row->childForceExpandHeight(false);
    const float iconSide = kIconRatio * height;
    RectTransform* icon = Centered("Icon", content, glm::vec2(0.0f), glm::vec2(iconSide));
    // Without an icon name a circle fills in and the object is switched off below, so look.icon
    // can still be used later.
    look.icon = Icon(icon, design.icon.empty() ? kCircleSprite : design.icon);
    auto* iconSize = icon->gameObject()->AddComponent<Platform::UI::LayoutElement>();
    iconSize->preferredWidth(iconSide);
    iconSize->preferredHeight(iconSide);
    icon->gameObject()->SetActive(!design.icon.empty());
    RectTransform* label = Centered("Label", content, glm::vec2(0.0f), glm::vec2(design.size.x, height));
    look.label = Label(label, design.text, design.fontSize, kLabel, tone.outline);

    // Stretched over Animation rather than the face, so it darkens the bottom edge too.
    RectTransform* veil = Stretched("Veil", look.animation);
    shape(veil, kButtonVeil);
    look.veil = veil->gameObject();
    look.veil->SetActive(false);

    // At height 150 the centre lies 27 in and 18 down from the top-right corner. The offset
    // follows the button's height, the badge's size does not.
    RectTransform* badge = MakeRect("Badge", look.animation, glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(0.5f),
                                    glm::vec2(-0.18f * height, -0.12f * height), kBadgeSize);
    SlicedImage(badge, kCircleSprite, kBadge, 1.0f, false)->type(ImageType::Simple);
    look.badgeText = Label(Stretched("Text", badge), "!", kFontBadge, kLabel, ColorsOf(Tone::Red).outline);
    look.badge = badge->gameObject();
    look.badge->SetActive(false);

    // The corner radius grows by the same 12 units as the ring, which keeps the two outlines
    // parallel: a tile of radius 36 gives 24 / 48 = 0.5, a 150 high pill 64 / 87 = 0.736.
    RectTransform* ring = Stretched("Selected", look.root, -kSelectedRing);
    if (tile)
        SlicedImage(ring, kBoxFrameSprite, kSelected, kBoxFrameSpriteRadius / (design.radius + kSelectedRing), false);
    else
        SlicedImage(ring, kFrameSprite, kSelected, kPillSpriteRadius / (0.5f * height + kSelectedRing), false);
    look.selected = ring->gameObject();
    look.selected->SetActive(false);
    return look;
}

// `root` must already have a RectTransform as its transform, since it is used at once. The veil is
// made before the window so that it lies behind it.
PopupFrame BuildPopupFrame(GameObject& root, const PopupFrameSpec& design) {
    PopupFrame frame;
    frame.root = root.transformAs<RectTransform>();
    frame.root->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    frame.root->sizeDelta(glm::vec2(0.0f));
    frame.root->anchoredPosition(glm::vec2(0.0f));

    frame.group = root.AddComponent<CanvasGroup>();
    frame.veil = Veil(frame.root);

    frame.window = Centered("Window", frame.root, glm::vec2(0.0f), design.size);
    SoftShadow(Stretched("Shadow", frame.window), kRadiusLarge);
    // Takes presses so that a tap on an empty part of the window lands here and not on the veil
    // behind.
    RoundedBox(Stretched("Edge", frame.window), kPopupBodyEdge, kRadiusLarge, true);
    RectTransform* body = Stretched("Body", frame.window);
    body->offsetMin(glm::vec2(0.0f, kEdgeHeight));
    RoundedBox(body, kPopupBody, kRadiusLarge);

    const ToneColors& tone = ColorsOf(design.header);
    RectTransform* header = MakeRect("Header", body, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                     glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -kHeaderInset),
                                     glm::vec2(-2.0f * kHeaderInset, kPopupHeaderHeight));
    RoundedBox(header, tone.edge, kRadius);
    RectTransform* headerFace = Stretched("Face", header);
    headerFace->offsetMin(glm::vec2(0.0f, 0.6f * kEdgeHeight));
    RoundedBox(headerFace, tone.face, kRadius);
    RectTransform* title = Stretched("Title", headerFace);
    // Leaves 40 + 62 = 102 free on both sides, which keeps the title centred. It ends 120 in from
    // the window's right edge, while the close button reaches only 72 in.
    title->offsetMin(glm::vec2(kPopupPadding + kRoundButton.x * 0.5f, 0.0f));
    title->offsetMax(glm::vec2(-(kPopupPadding + kRoundButton.x * 0.5f), 0.0f));
    frame.title = Label(title, design.title, kFontTitle, kLabel, tone.outline);
    // A long title shrinks from 76 to no less than 46 to fit its single line.
    frame.title->resizeTextForBestFit(true);
    frame.title->resizeTextMinSize(kFontBody);
    frame.title->resizeTextMaxSize(kFontTitle);

    frame.body = Stretched("Content", body);
    // Keeps 190 at the bottom for the buttons and 18 + 150 + 20 = 188 at the top for the header. A
    // 900 x 980 window has a 966 high body, so 820 x 588 is left.
    frame.body->offsetMin(glm::vec2(kPopupPadding, kPopupButtonRow));
    frame.body->offsetMax(glm::vec2(-kPopupPadding, -(kHeaderInset + kPopupHeaderHeight + kPopupPadding * 0.5f)));

    // Starts 20 above the body's bottom and is 190 - 40 = 150 high, so it ends 20 below the
    // content area.
    frame.buttonRow = MakeRect("Buttons", body, glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.5f, 0.0f),
                               glm::vec2(0.0f, kPopupPadding * 0.5f), glm::vec2(-2.0f * kPopupPadding, kPopupButtonRow - kPopupPadding));

    // Hangs on the window, not the body, so it scales with the window and sits at its outer
    // corner.
    frame.closeSlot = MakeRect("CloseSlot", frame.window, glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(0.5f),
                               glm::vec2(-kCloseInset), kRoundButton);
    return frame;
}

} // namespace Brindo::UI::Style
