#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/text/TextAnchor.h"

namespace Platform {
class GameObject;
class Transform;
}
namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}

// The look of every screen, decided once: palette, corner radii, font sizes, outlines,
// shadows, motion, and the builders of the shared pieces (labels, veils, the popup frame,
// the button's visual parts). Sizes are canvas units of the 1080 x 1920 reference.
namespace Brindo::UI::Style {

using Platform::Color;

// ---- palette ----
inline constexpr Color kInk{0.10f, 0.11f, 0.22f};              // outlines and dark labels
inline constexpr Color kLabel{1.0f, 1.0f, 1.0f};               // labels on coloured faces
inline constexpr Color kBodyText{0.27f, 0.29f, 0.42f};         // text on a popup's light body
inline constexpr Color kVeil{0.02f, 0.03f, 0.10f, 0.62f};      // dims the screen behind popups
inline constexpr Color kButtonVeil{0.0f, 0.0f, 0.0f, 0.45f};   // over a button that can't be used
inline constexpr Color kPopupBody{0.98f, 0.97f, 0.94f};
inline constexpr Color kPopupBodyEdge{0.78f, 0.76f, 0.72f};
inline constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.45f};        // soft shadows, at their darkest
inline constexpr Color kGloss{1.0f, 1.0f, 1.0f, 0.17f};        // the light band at a face's top
inline constexpr Color kShine{1.0f, 1.0f, 1.0f, 0.55f};        // the sweeping band on shining buttons
inline constexpr Color kBadge{0.96f, 0.20f, 0.24f};
inline constexpr Color kSelected{1.0f, 0.86f, 0.20f};
inline constexpr Color kCoin{1.0f, 0.80f, 0.18f};
inline constexpr Color kGem{0.35f, 0.85f, 1.0f};

// Faces of buttons and popup headers, each with its darker bottom edge.
enum class Tone { Green, Blue, Yellow, Red, Purple, Grey };
struct ToneColors {
    Color face;
    Color edge;     // the bottom edge, a darker shade of the face
    Color outline;  // outline of labels on this face
};
const ToneColors& ColorsOf(Tone tone);

// ---- shapes ----
inline constexpr float kRadiusSmall = 20.0f;
inline constexpr float kRadius = 36.0f;
inline constexpr float kRadiusLarge = 64.0f;
inline constexpr float kEdgeHeight = 14.0f;            // visible height of a bottom edge
inline constexpr glm::vec2 kShadowOffset{0.0f, -12.0f};
inline constexpr float kShadowSpread = 16.0f;          // how far a soft shadow reaches out

// ---- type ----
inline constexpr int kFontTitle = 76;
inline constexpr int kFontHeading = 64;
inline constexpr int kFontButton = 56;
inline constexpr int kFontBody = 46;
inline constexpr int kFontSmall = 36;
inline constexpr int kFontBadge = 40;
// Outline width of a label, in canvas units, for a font size.
float OutlineFor(int fontSize);

// ---- sizes ----
inline constexpr glm::vec2 kButtonSize{440.0f, 150.0f};
inline constexpr glm::vec2 kButtonWide{640.0f, 160.0f};
inline constexpr glm::vec2 kButtonSmall{300.0f, 120.0f};
inline constexpr glm::vec2 kRoundButton{124.0f, 124.0f};
inline constexpr glm::vec2 kBadgeSize{64.0f, 64.0f};
inline constexpr glm::vec2 kPopupSize{900.0f, 980.0f};
inline constexpr float kPopupHeaderHeight = 150.0f;
inline constexpr float kPopupPadding = 40.0f;
inline constexpr float kPopupButtonRow = 190.0f;       // height kept for the buttons at the bottom

// ---- motion ----
inline constexpr float kPopupShowDuration = 0.35f;
inline constexpr float kPopupHideDuration = 0.2f;
inline constexpr float kPopupStartScale = 0.6f;        // a popup grows from this with an overshoot
inline constexpr float kPopupOvershoot = 1.8f;
inline constexpr float kVeilFadeDuration = 0.2f;

// ---- builders ----
// A child rectangle: anchors, pivot, anchored position and size.
Platform::UI::RectTransform* MakeRect(const std::string& name, Platform::Transform* parent, glm::vec2 anchorMin,
                                      glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A child of `size` centred at `offset` from the parent's centre.
Platform::UI::RectTransform* Centered(const std::string& name, Platform::Transform* parent, glm::vec2 offset,
                                      glm::vec2 size);
// A child filling its parent less `inset` on every side.
Platform::UI::RectTransform* Stretched(const std::string& name, Platform::Transform* parent, float inset = 0.0f);

// A nine-sliced rounded box of `radius` (pills: half the height) on `rt`; decorative ones
// take no pointer events.
Platform::UI::Image* RoundedBox(Platform::UI::RectTransform* rt, const Color& color, float radius,
                                bool raycast = false);
Platform::UI::Image* Pill(Platform::UI::RectTransform* rt, const Color& color, bool raycast = false);
// The round backdrop of an item's icon outside the shop, in the shop tiles' blue, so pale
// items (white trails, light outfits) read as they do there.
Platform::UI::Image* ItemDisc(Platform::UI::RectTransform* rt);
// A soft shadow under a box of `radius` that fills `rt`'s parent (`rt` is stretched beyond it).
Platform::UI::Image* SoftShadow(Platform::UI::RectTransform* rt, float radius);
// A sprite of the atlas by name.
Platform::UI::Image* Icon(Platform::UI::RectTransform* rt, const std::string& sprite, const Color& color = Color::white);
// A bold label with a dark outline; takes no pointer events.
Platform::UI::Text* Label(Platform::UI::RectTransform* rt, const std::string& text, int fontSize,
                          const Color& color = kLabel, const Color& outline = kInk,
                          Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
// Body text on a light background: no outline, wrapped.
Platform::UI::Text* BodyText(Platform::UI::RectTransform* rt, const std::string& text, int fontSize = kFontBody);
// A full-screen dimming veil under `parent` that takes the presses meant for what lies below.
Platform::UI::Image* Veil(Platform::Transform* parent, const Color& color = kVeil);

// The visual parts of a button: a pill face over a darker bottom edge, a soft shadow, a
// gloss band, a shine band in a mask, an icon and an outlined label, the veil shown while
// it can't be used, a notification badge and a selection ring. The button's component is
// the caller's (on `root`; `face` is its target graphic).
struct ButtonSpec {
    std::string name = "Button";
    glm::vec2 size = kButtonSize;
    Tone tone = Tone::Green;
    std::string text;
    std::string icon;  // atlas sprite name; empty for none
    int fontSize = kFontButton;
    float radius = 0.0f;  // corner radius of a tile; 0 for a pill
};
// The usual button: its object's name, caption, tone, icon (empty for none) and size.
ButtonSpec Button(std::string_view name, const std::string& text, Tone tone, const std::string& icon, glm::vec2 size,
                  int fontSize = kFontButton, float radius = 0.0f);
struct ButtonLook {
    Platform::UI::RectTransform* root = nullptr;
    Platform::UI::RectTransform* animation = nullptr;  // squashed, bounced and punched
    Platform::UI::CanvasGroup* fadeGroup = nullptr;    // on `animation`
    Platform::UI::Image* shadow = nullptr;
    Platform::UI::Image* edge = nullptr;
    Platform::UI::Image* face = nullptr;
    Platform::UI::Image* shine = nullptr;              // parked left of its mask
    Platform::UI::Image* icon = nullptr;               // off without an icon
    Platform::UI::Text* label = nullptr;
    Platform::GameObject* veil = nullptr;              // off
    Platform::GameObject* badge = nullptr;             // off
    Platform::UI::Text* badgeText = nullptr;
    Platform::GameObject* selected = nullptr;          // off
};
ButtonLook BuildButtonLook(Platform::Transform* parent, const ButtonSpec& design);

// A popup's frame on its (full-screen) root: the veil, and a window with a shadow, a light
// body over a darker edge, a coloured header with the title, a body area, a row for the
// buttons and the place of the close button at the top-right corner.
struct PopupFrameSpec {
    std::string title;
    glm::vec2 size = kPopupSize;
    Tone header = Tone::Blue;
};
struct PopupFrame {
    Platform::UI::RectTransform* root = nullptr;
    Platform::UI::CanvasGroup* group = nullptr;        // fades veil and window together
    Platform::UI::Image* veil = nullptr;
    Platform::UI::RectTransform* window = nullptr;     // scaled by the show and hide
    Platform::UI::Text* title = nullptr;
    Platform::UI::RectTransform* body = nullptr;
    Platform::UI::RectTransform* buttonRow = nullptr;
    Platform::UI::RectTransform* closeSlot = nullptr;  // centre of the close button
};
PopupFrame BuildPopupFrame(Platform::GameObject& root, const PopupFrameSpec& design);

} // namespace Brindo::UI::Style
