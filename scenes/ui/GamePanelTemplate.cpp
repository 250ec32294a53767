/*
 * Builds the in-game panel in code: rects, images, texts and particle systems go in first, and the
 * widgets that drive them get pointers to the pieces. Small helpers place a rect, stretch a
 * sprite, add a fader or make sparks; one builder per block uses them and returns the widget or
 * text that BuildGamePanel stores in the GamePanel. The top row, level gauge and versus bar live
 * under one "Top" part, while the fever gauge and both hints hang directly from the panel with
 * faders of their own. Siblings made later draw over earlier ones, so the order of creation is
 * also the layering.
 */
#include "scenes/ui/GamePanelTemplate.h"

#include <string>

#include "app/ButtonNames.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/math/Gradient.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/CounterTemplate.h"
#include "scenes/ui/PanelTemplate.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/menus/CircularFeverGauge.h"
#include "ui/menus/FeverRideEffects.h"
#include "ui/menus/GamePanel.h"
#include "ui/menus/HUDGameplayFeed.h"
#include "ui/menus/HUDKey.h"
#include "ui/menus/LevelGaugeProgression.h"
#include "ui/menus/VsPlayerGauge.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::ParticleSystem;
using Platform::UI::Image;
using Platform::UI::RectTransform;
using Platform::UI::Text;
namespace Style = UI::Style;
using namespace Scene::MainScene::UI;

// ---- layout (canvas units of the 1080 x 1920 reference) ----
constexpr float kTopRowY = -120.0f;            // centre of the top row, from the top edge
constexpr float kSideMargin = 100.0f;          // centre of the home button, from the left edge
constexpr glm::vec2 kCoinCounter{300.0f, 96.0f};
// With a width of 300 the counter spans 330 to 30 units from the right edge.
constexpr float kCoinCounterX = -180.0f;       // its centre, from the right edge
constexpr float kLevelGaugeY = -262.0f;
// Puts the title's centre at -262 + 62 = -200. Its box, 64 high, runs from 168 to 232 below the
// top edge: right under the coin counter, which ends at 168, and above the gauge's bar, which
// starts at 242.
constexpr float kLevelTitleGap = 62.0f;       // the level's name over the gauge's middle
constexpr glm::vec2 kLevelGauge{700.0f, 84.0f};
constexpr float kLevelBadge = 84.0f;
constexpr float kLevelBarHeight = 40.0f;
constexpr float kLevelFillInset = 8.0f;
constexpr float kVersusY = -410.0f;
constexpr glm::vec2 kVersus{1000.0f, 170.0f};
constexpr float kVersusBarHeight = 64.0f;
// The versus block is the lowest of the top rows, reaching 410 + 85 = 495 units down. Moving or
// growing it beyond the depth that other code can read from the header stops the build, so both
// have to change together.
static_assert(-kVersusY + 0.5f * kVersus.y <= kGamePanelTopRowsDepth, "the top rows reach below what the header says");
// The block's centre is 85 below its top, so the bar spans 95 to 159. The rank line above ends at
// 92, which leaves 3 units between them.
constexpr float kVersusBarY = -42.0f;          // bar centre below the versus block's centre
constexpr float kVersusStrip = 90.0f;          // width of a highlight strip
constexpr glm::vec2 kKeySlot{76.0f, 76.0f};
constexpr float kKeySpacing = 84.0f;
constexpr float kKeyRowX = 210.0f;             // first slot's centre, from the left edge
constexpr float kFeverY = -640.0f;
constexpr float kFeverX = 150.0f;
constexpr float kFeverRing = 210.0f;
constexpr float kFeverIcon = 112.0f;
constexpr float kFeverBackAlpha = 0.6f;       // of the ring's back and the icon's disc
constexpr int kFeverSteps = 3;                 // gates that help, from empty to fever
constexpr int kEmberCount = 48;                // alive at most, and made per second
constexpr float kEmberSpeed = 150.0f;
constexpr float kEmberSize = 54.0f;
constexpr float kEmberLift = -40.0f;           // times gravity: they rise
constexpr float kHintY = 320.0f;               // play hint centre, from the bottom edge
constexpr glm::vec2 kHint{800.0f, 150.0f};
constexpr float kFinisherHintY = 300.0f;       // from the screen's centre
constexpr float kHintOffset = 80.0f;           // how far hints slide when they hide
constexpr float kHintDuration = 0.35f;
constexpr float kFingerTravel = 180.0f;
constexpr float kFingerSwing = 0.8f;           // seconds one way

// ---- hint timings ----
constexpr float kPlayHintDelay = 0.6f;         // after the panel shows, counted while riding
constexpr float kPlayHintIdle = 4.0f;          // without touching the screen
constexpr float kFinisherHintDelay = 0.2f;

// ---- colours ----
constexpr Color kBack{0.04f, 0.05f, 0.14f, 0.55f};
constexpr Color kBackDark{0.03f, 0.03f, 0.10f, 0.72f};
constexpr Color kPlayerColor{0.22f, 0.62f, 0.98f};
constexpr Color kOpponentColor{0.96f, 0.32f, 0.32f};
constexpr Color kGaugeFill{0.45f, 0.88f, 0.30f};
constexpr Color kFeverFill{1.0f, 0.80f, 0.22f};
constexpr Color kFeverGlow{1.0f, 0.42f, 0.08f};
constexpr Color kFeverTitle{1.0f, 0.70f, 0.16f};
constexpr Color kFeverTitleOutline{0.55f, 0.08f, 0.02f};
constexpr Color kEmber{1.0f, 0.58f, 0.14f};
constexpr Color kKeyShadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kStrip{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kHintText{1.0f, 1.0f, 1.0f};

// ---- small builders ----

RectTransform* At(const std::string& name, Platform::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size) {
    // Both anchors are the same point, so `size` is the real size and not a difference to the
    // parent's. The pivot is the middle, so `position` is where the centre goes, measured from the
    // anchor.
    return Style::MakeRect(name, parent, anchor, anchor, glm::vec2(0.5f), position, size);
}

// Style::Icon makes the image; switching its aspect off lets the sprite stretch to the rect. Bars,
// strips and fills depend on this, because their rects are far from the sprite's own shape.
Image* Sprite(RectTransform* rt, const char* sprite, const Color& color) {
    Image* image = Style::Icon(rt, sprite, color);
    image->preserveAspect(false);
    return image;
}

// A part that fades (and slides back by `hideOffset`) on its own.
UI::MoveAndFadeRectTransform* Fader(RectTransform* rt, glm::vec2 hideOffset, float duration) {
    auto* fader = rt->gameObject()->AddComponent<UI::MoveAndFadeRectTransform>();
    fader->m_rectTfm = rt;
    // The group lets the whole part fade as one. It is added here, so a rect that already has a
    // CanvasGroup should not be passed in. Raycasts are let through, so a hint or gauge lying over
    // the screen does not take the touches that steer.
    fader->m_canvasGroup = rt->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
    fader->m_canvasGroup->blocksRaycasts(false);
    fader->m_HideOffset = hideOffset;
    fader->m_duration = duration;
    fader->m_easeType = Platform::EaseType::OutCubic;
    return fader;
}

// Sparks in the interface: a burst, or a steady flow while playing.
ParticleSystem* Sparks(RectTransform* parent, const char* name, const Color& color, int count, float speed, float size,
                       bool loop) {
    // The system stays silent until something plays it. A burst emits `count` at time zero; a loop
    // emits `count` a second, and since lives last 0.35 to 0.7 s about half of that is alive at
    // once, within the cap of `count`. A caller that lengthens the lives has to keep that cap in
    // mind.
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = loop ? 1.0f : 0.1f;
    ps->main.loop = loop;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.35f, 0.7f};
    ps->main.startSpeed = {0.4f * speed, speed};
    ps->main.startSize = {0.5f * size, size};
    ps->main.startColor = color;
    ps->main.maxParticles = count;
    ps->emission.rateOverTime = loop ? float(count) : 0.0f;
    if (!loop) ps->emission.bursts = {Platform::ParticleBurst{0.0f, count, 1, 0.01f}};
    ps->shape.type = Platform::ParticleShapeType::Sphere;
    ps->shape.radius = 12.0f;
    ps->colorOverLifetime.enabled = true;
    // Alpha holds at full for the first half of a life and then falls to zero, so particles fade
    // away instead of popping out.
    ps->colorOverLifetime.gradient =
        Platform::Gradient({{Color::white, 0.0f}, {color, 0.5f}}, {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    ps->Reserve();  // built with a hidden screen
    return ps;
}

// ---- the top row: home, keys, level, coins ----

UI::PushButton* HomeButton(RectTransform* top) {
    Style::ButtonSpec design;
    // The name comes from the shared constants, so code that identifies the button by name stays
    // in step with it.
    design.name = std::string(ButtonNames::kHome);
    design.size = Style::kRoundButton;
    design.tone = Style::Tone::Blue;
    design.icon = "home";
    UI::PushButton* button = BuildPushButton(top, design);
    RectTransform* rt = button->rectTransform();
    // Anchors go first, because the position that follows is measured from them: here the top left
    // corner.
    rt->SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    rt->anchoredPosition(glm::vec2(kSideMargin, kTopRowY));
    return button;
}

// Each slot holds a dark key shape that stays in place and a bright key over it. Index 1 is the
// middle of the row, so 0, 1 and 2 sit at x = -84, 0 and 84.
HUDKey* KeySlot(RectTransform* row, int index) {
    RectTransform* slot = Style::Centered("Key" + std::to_string(index + 1), row,
                                          glm::vec2((index - 1) * kKeySpacing, 0.0f), kKeySlot);
    Style::Icon(Style::Stretched("Empty", slot, 6.0f), "key", kKeyShadow);
    RectTransform* key = Style::Stretched("Key", slot);
    Style::Icon(key, "key");
    auto* hudKey = slot->gameObject()->AddComponent<HUDKey>();
    hudKey->m_keyImg = key;
    hudKey->m_showPS = Sparks(slot, "Sparkle", Style::kCoin, 18, 240.0f, 20.0f, false);
    // Grows past its size and settles.
    hudKey->m_keyCurve = Platform::AnimationCurve{{0.0f, 0.0f, 0.0f, 4.0f}, {0.35f, 1.2f, 0.0f, 0.0f},
                                                  {0.6f, 0.94f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // The key starts at no size, so the slot shows its dark shape until HUDKey scales the key up
    // along the curve.
    key->localScale(glm::vec3(0.0f));
    return hudKey;
}

// Appends its three slots to the panel's list from left to right, so an index in the list is also
// the place in the row. It must run once per panel, or the list would hold six. The row's centre
// is moved right by one spacing so that the first slot lands on kKeyRowX: 210 + 84 - 84 = 210.
UI::MoveAndFadeRectTransform* KeyRow(RectTransform* top, GamePanel* panel) {
    const glm::vec2 size(3.0f * kKeySpacing + 16.0f, kKeySlot.y + 16.0f);
    RectTransform* row = At("KeyRow", top, glm::vec2(0.0f, 1.0f), glm::vec2(kKeyRowX + kKeySpacing, kTopRowY), size);
    Style::Pill(Style::Stretched("Back", row), kBack);
    for (int i = 0; i < 3; ++i) panel->m_hudKeys.emplace_back(KeySlot(row, i));
    // An offset of 260 lifts the row's centre from 120 below the top edge to 140 above it. With
    // half a height of 46 the row is then fully off the screen.
    return Fader(row, glm::vec2(0.0f, 260.0f), 0.35f);
}

Text* LevelTitle(RectTransform* top) {
    RectTransform* rt = At("LevelText", top, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, kLevelGaugeY + kLevelTitleGap),
                           glm::vec2(400.0f, 64.0f));
    return Style::Label(rt, "LEVEL 1", Style::kFontBody);
}

// The shared counter is built centred, so it is anchored again to the top right corner through the
// root rect that it keeps in m_rectTransformParent.
UI::CurrencyCounter* CoinCounter(RectTransform* top) {
    CounterOptions options;
    options.name = "LevelCoins";
    options.size = kCoinCounter;
    UI::CurrencyCounter* counter = BuildCurrencyCounter(top, options);
    RectTransform* rt = counter->m_rectTransformParent.get();
    rt->SetAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
    rt->anchoredPosition(glm::vec2(kCoinCounterX, kTopRowY));
    return counter;
}

// ---- the level gauge: this level's badge, the bar, the next level's badge ----

Text* LevelBadge(RectTransform* gauge, const char* name, float x, Style::Tone tone) {
    // Two circles make the rim: the full one in the tone's edge colour, and a face 6 units smaller
    // on each side, so 72 across in a badge of 84. The "1" is a starting text; the label is
    // returned so that the gauge can rewrite it.
    const Style::ToneColors& colors = Style::ColorsOf(tone);
    RectTransform* badge = At(name, gauge, glm::vec2(x, 0.5f), glm::vec2(0.0f), glm::vec2(kLevelBadge));
    Sprite(badge, "circle", colors.edge);
    RectTransform* face = Style::Stretched("Face", badge, 6.0f);
    Sprite(face, "circle", colors.face);
    return Style::Label(Style::Stretched("Number", face), "1", Style::kFontSmall + 4, Style::kLabel, colors.outline);
}

LevelGaugeProgression* LevelGauge(RectTransform* top) {
    RectTransform* gauge = At("LevelGauge", top, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, kLevelGaugeY), kLevelGauge);
    // The bar runs from one badge's centre to the other's, so only its filling end shows.
    RectTransform* bar = Style::Centered("Bar", gauge, glm::vec2(0.0f), glm::vec2(kLevelGauge.x - kLevelBadge, kLevelBarHeight));
    Style::Pill(bar, kBackDark);
    RectTransform* fill = Style::Stretched("Fill", bar, kLevelFillInset);
    Image* fillImage = Sprite(fill, "white", kGaugeFill);
    // Progress is shown by cutting the image from the right, not by resizing the rect, so the
    // inset of 8 holds at any amount. It starts empty.
    fillImage->type(Platform::UI::ImageType::Filled);
    fillImage->fillMethod(Platform::UI::FillMethod::Horizontal);
    fillImage->fillOrigin(int(Platform::UI::OriginHorizontal::Left));
    fillImage->fillAmount(0.0f);
    // The gloss covers the upper half of the fill. Its anchors span the top 20 units of the bar,
    // and the inset takes 8 from that, so it is 12 high and runs from 8 to 20 below the bar's top.
    RectTransform* gloss = Style::MakeRect("Gloss", bar, glm::vec2(0.0f, 0.5f), glm::vec2(1.0f, 1.0f),
                                           glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -kLevelFillInset),
                                           glm::vec2(-2.0f * kLevelFillInset, -kLevelFillInset));
    Sprite(gloss, "white", Style::kGloss);

    auto* widget = gauge->gameObject()->AddComponent<LevelGaugeProgression>();
    // The order matters: entry 0 is the badge at the left end, entry 1 the one at the right. A
    // braced list is evaluated from left to right, so the badges are also created in that order.
    widget->m_levelTextArray = {LevelBadge(gauge, "This", 0.0f, Style::Tone::Green),
                                LevelBadge(gauge, "Next", 1.0f, Style::Tone::Grey)};
    widget->m_gaugeImg = fillImage;
    return widget;
}

// ---- the player against the opponent ----

void VersusCard(VsPlayerGauge* vs, RectTransform* block, int side) {
    // One layout serves both sides by mirroring: anchor, pivot, text alignment and the sign of the
    // inset all flip together. Changing just one of them would push the opponent's text out of the
    // block or away from its edge. `side` is also the index into the widget's arrays, so it must
    // be one of the two AVsPlayerDisplay values.
    const bool player = side == AVsPlayerDisplay::kPlayer;
    const float anchorX = player ? 0.0f : 1.0f;
    const Platform::TextAnchor align = player ? Platform::TextAnchor::MiddleLeft : Platform::TextAnchor::MiddleRight;
    const Color outline = Style::ColorsOf(player ? Style::Tone::Blue : Style::Tone::Red).outline;
    const float inset = player ? 16.0f : -16.0f;
    RectTransform* name = Style::MakeRect(player ? "PlayerName" : "OpponentName", block, glm::vec2(anchorX, 1.0f),
                                          glm::vec2(anchorX, 1.0f), glm::vec2(anchorX, 1.0f),
                                          glm::vec2(inset, 0.0f), glm::vec2(440.0f, 56.0f));
    vs->m_playerNameTextArray[size_t(side)] = Style::Label(name, player ? "PLAYER" : "RIVAL", Style::kFontSmall + 6,
                                                           Style::kLabel, outline, align);
    RectTransform* rank = Style::MakeRect(player ? "PlayerRank" : "OpponentRank", block, glm::vec2(anchorX, 1.0f),
                                          glm::vec2(anchorX, 1.0f), glm::vec2(anchorX, 1.0f),
                                          glm::vec2(inset, -52.0f), glm::vec2(300.0f, 40.0f));
    vs->m_playerRankTextArray[size_t(side)] =
        Style::Label(rank, "Rank 1", Style::kFontSmall - 8, Color(1.0f, 1.0f, 1.0f, 0.85f), Style::kInk, align);
}

VsPlayerGauge* Versus(RectTransform* top) {
    RectTransform* block = At("Versus", top, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, kVersusY), kVersus);
    // The widget is added before any of its parts, because VersusCard and the loop at the end
    // write into its arrays.
    auto* vs = block->gameObject()->AddComponent<VsPlayerGauge>();
    VersusCard(vs, block, AVsPlayerDisplay::kPlayer);
    VersusCard(vs, block, AVsPlayerDisplay::kOpponent);
    RectTransform* badge = Style::MakeRect("Vs", block, glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f),
                                           glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, 4.0f), glm::vec2(120.0f, 70.0f));
    Style::Label(badge, "VS", Style::kFontBody, Style::kSelected, Style::kInk);

    // The bar: the opponent's colour all along, the player's part over it from the left.
    RectTransform* bar = Style::MakeRect("Bar", block, glm::vec2(0.0f, 0.5f), glm::vec2(1.0f, 0.5f), glm::vec2(0.5f),
                                         glm::vec2(0.0f, kVersusBarY), glm::vec2(0.0f, kVersusBarHeight));
    RectTransform* shadow = Style::Stretched("Shadow", bar);
    Style::SoftShadow(shadow, 0.5f * kVersusBarHeight);
    // A negative inset makes this pill 5 units larger than the bar on all sides; what sticks out
    // from behind the coloured pills is the dark rim.
    RectTransform* edge = Style::Stretched("Edge", bar, -5.0f);
    Style::Pill(edge, Style::kInk);
    Style::Pill(Style::Stretched("Opponent", bar), kOpponentColor);
    // The player's part below is a plain rectangle, so this pill gives it the round left end. The
    // rectangle starts at x = 32, the middle of the cap, which hides the cap's round right side as
    // soon as the part is wide enough. The cap itself keeps its size at any share.
    RectTransform* cap = Style::MakeRect("PlayerCap", bar, glm::vec2(0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 0.5f),
                                         glm::vec2(0.0f), glm::vec2(kVersusBarHeight, 0.0f));
    Style::Pill(cap, kPlayerColor);
    // Widths of the player's part run 0 to 100 over the bar between its round ends.
    const float run = kVersus.x - kVersusBarHeight;
    RectTransform* scale = Style::MakeRect("Share", bar, glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, 0.5f),
                                           glm::vec2(0.0f, 0.5f), glm::vec2(0.5f * kVersusBarHeight, 0.0f),
                                           glm::vec2(VsPlayerGauge::kFullWidth, kVersusBarHeight));
    // Lets the widget set a plain width while this parent stretches it to the bar. The run is 1000
    // - 64 = 936 units, so a full width of 100 gives a scale of 9.36: a width of 50 covers 468
    // and, starting at 32, ends at 500, the middle of the bar.
    scale->localScale(glm::vec3(run / VsPlayerGauge::kFullWidth, 1.0f, 1.0f));
    RectTransform* part = Style::MakeRect("Player", scale, glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, 0.5f),
                                          glm::vec2(0.0f, 0.5f), glm::vec2(0.0f),
                                          glm::vec2(VsPlayerGauge::kEvenWidth, kVersusBarHeight));
    Sprite(part, "white", kPlayerColor);
    // Anchored to the right edge of the player's part, so it follows the border without any code.
    // It is stretched by the same scale: 0.6 becomes about 5.6 units on the screen. Its height is
    // not scaled, and stands 6 units out of the bar above and below.
    RectTransform* divider = Style::MakeRect("Divider", part, glm::vec2(1.0f, 0.5f), glm::vec2(1.0f, 0.5f),
                                             glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.6f, kVersusBarHeight + 12.0f));
    Sprite(divider, "white", Color::white);
    vs->m_playerGaugeRctTfm = part;
    RectTransform* gloss = Style::MakeRect("Gloss", bar, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                           glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -6.0f),
                                           glm::vec2(-kVersusBarHeight, 0.38f * kVersusBarHeight));
    Style::Pill(gloss, Style::kGloss);

    // Per half: the highlight strip that sweeps across it, the score, its sparks.
    for (int side = 0; side < 2; ++side) {
        const bool player = side == AVsPlayerDisplay::kPlayer;
        // Matches the width of the mask below: half of the bar is 500, less 64, so 436. The mask
        // is centred in its half, which keeps the sweep 32 units away from the round end and from
        // the middle of the bar.
        const float half = 0.5f * kVersus.x - kVersusBarHeight;
        RectTransform* mask = Style::MakeRect(player ? "PlayerSweep" : "OpponentSweep", bar,
                                              glm::vec2(player ? 0.0f : 0.5f, 0.0f), glm::vec2(player ? 0.5f : 1.0f, 1.0f),
                                              glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(-kVersusBarHeight, 0.0f));
        // Clips the strip to this half; without it the strip would show outside the bar and over
        // the other side's half.
        mask->gameObject()->AddComponent<Platform::UI::RectMask>();
        RectTransform* strip = Style::MakeRect("Strip", mask, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                               glm::vec2(-half, 0.0f), glm::vec2(kVersusStrip, kVersusBarHeight));
        Sprite(strip, "shine", kStrip);
        vs->m_gradientFXRctTfmArray[size_t(side)] = strip;
        // Holds the two ends of the sweep as x positions, the left one in x and the right one in
        // y. For a mask of 436 they are -308 and 308: the strip, 90 wide, then has its near edge
        // at 263, which is 45 beyond the mask's edge at 218, so it is out of sight at both ends.
        vs->m_gradientFXPosArray[size_t(side)] = glm::vec2(-0.5f * half - kVersusStrip, 0.5f * half + kVersusStrip);
        // Replaces the position given when the rect was made, so the strip waits exactly at the
        // start of its sweep.
        strip->anchoredPosition(glm::vec2(vs->m_gradientFXPosArray[size_t(side)].x, 0.0f));

        // The score is centred 70 units in from its own end of the bar. Its sparks are its child,
        // so they come from the number and not from the moving border.
        RectTransform* score = Style::MakeRect(player ? "PlayerScore" : "OpponentScore", bar,
                                               glm::vec2(player ? 0.0f : 1.0f, 0.5f), glm::vec2(player ? 0.0f : 1.0f, 0.5f),
                                               glm::vec2(0.5f), glm::vec2(player ? 70.0f : -70.0f, 0.0f),
                                               glm::vec2(120.0f, kVersusBarHeight));
        const Color outline = Style::ColorsOf(player ? Style::Tone::Blue : Style::Tone::Red).outline;
        vs->m_scoreTextArray[size_t(side)] = Style::Label(score, "0", Style::kFontBody, Style::kLabel, outline);
        vs->m_scoreBurstPSArray[size_t(side)] =
            Sparks(score, "Burst", player ? Color(0.6f, 0.9f, 1.0f) : Color(1.0f, 0.7f, 0.6f), 14, 220.0f, 16.0f, false);
    }
    return vs;
}

// ---- the fever gauge ----

Image* Ring(RectTransform* parent, const char* name, float side, const Color& color, const char* sprite = "ring") {
    return Sprite(Style::Centered(name, parent, glm::vec2(0.0f), glm::vec2(side)), sprite, color);
}

// Carries three results out of one builder, because they go to different places: the container and
// the gauge to the panel, the flames to FeverRideEffects. The struct just passes the pointers on.
struct FeverParts {
    UI::MoveAndFadeRectTransform* container = nullptr;
    CircularFeverGauge* gauge = nullptr;
    ParticleSystem* flames = nullptr;
};

// Hangs from the panel itself and not from the "Top" part, so the gauge slides and fades through
// its own container.
FeverParts FeverGauge(GameObject& panelObject) {
    RectTransform* root = At("FeverGauge", panelObject.transform(), glm::vec2(0.0f, 1.0f), glm::vec2(kFeverX, kFeverY),
                             glm::vec2(kFeverRing));
    FeverParts parts;
    // Two ring widths to the left takes the centre from 150 to -270, so the ring, 105 in radius,
    // is well past the left edge when hidden.
    parts.container = Fader(root, glm::vec2(-2.0f * kFeverRing, 0.0f), 0.4f);
    auto* gauge = root->gameObject()->AddComponent<CircularFeverGauge>();
    parts.gauge = gauge;

    // From here on the layers stack upwards: glow, dark track, tinted back, fill, sweep, and then
    // the icon's disc and its images. A new layer has to be made at the place where it should
    // appear.
    gauge->m_feverfillImg = Ring(root, "FeverGlow", 1.9f * kFeverRing, kFeverGlow, "glow");
    Ring(root, "Track", kFeverRing, kBackDark);
    gauge->m_fillBackColorImg = Ring(root, "FillBack", kFeverRing, Color(1.0f, 1.0f, 1.0f, 0.3f));
    Image* fill = Ring(root, "Fill", kFeverRing, kFeverFill);
    fill->type(Platform::UI::ImageType::Filled);
    fill->fillMethod(Platform::UI::FillMethod::Radial360);
    // The fill starts at the top and grows clockwise. It is empty at first, so the track and the
    // tinted back show through.
    fill->fillOrigin(int(Platform::UI::Origin360::Top));
    fill->fillClockwise(true);
    fill->fillAmount(0.0f);
    gauge->m_fillMaskImg = fill;
    // An arc of 18 percent, about 65 degrees, and 10 units wider than the ring it runs over. It
    // starts fully transparent, and the colour it lights up in is given to the gauge separately
    // below.
    Image* sweep = Ring(root, "Sweep", kFeverRing + 10.0f, Color(1.0f, 1.0f, 1.0f, 0.0f));
    sweep->type(Platform::UI::ImageType::Filled);
    sweep->fillMethod(Platform::UI::FillMethod::Radial360);
    sweep->fillAmount(0.18f);
    gauge->m_fillFXImg = sweep;
    gauge->m_fillFXColor = Color(1.0f, 1.0f, 0.85f, 0.95f);

    gauge->m_iconBackImg = Ring(root, "IconBack", kFeverIcon + 36.0f, Style::kInk, "circle");
    RectTransform* icon = Style::Centered("Icon", root, glm::vec2(0.0f, 4.0f), glm::vec2(kFeverIcon));
    Style::Icon(icon, "flame", Color(1.0f, 1.0f, 1.0f, 0.92f));
    // Lies exactly over the plain icon with the same size and sprite, so a flash looks like the
    // icon itself lighting up. If the icon moves or grows, this one has to follow.
    RectTransform* pulse = Style::Centered("IconPulse", root, glm::vec2(0.0f, 4.0f), glm::vec2(kFeverIcon));
    gauge->m_iconAddImg = Style::Icon(pulse, "flame", Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The fever version of the icon is 24 units larger than the plain one and starts invisible, as
    // does the ring around it.
    RectTransform* fire = Style::Centered("FeverIcon", root, glm::vec2(0.0f, 4.0f), glm::vec2(kFeverIcon + 24.0f));
    gauge->m_feverIconRawImg = Style::Icon(fire, "fire", Color(1.0f, 1.0f, 1.0f, 0.0f));
    RectTransform* glow = Style::Centered("FeverIconGlow", root, glm::vec2(0.0f), glm::vec2(kFeverIcon + 24.0f));
    gauge->m_feverIconAddRectTfm = glow;
    gauge->m_feverIconAddRawImg = Sprite(glow, "ring", Color(1.0f, 0.9f, 0.5f, 0.0f));
    gauge->m_feverIconAddColor = Color(1.0f, 0.85f, 0.35f, 1.0f);

    RectTransform* title = Style::MakeRect("FeverTitle", root, glm::vec2(1.0f, 0.5f), glm::vec2(1.0f, 0.5f),
                                           glm::vec2(0.0f, 0.5f), glm::vec2(10.0f, 0.0f), glm::vec2(420.0f, 110.0f));
    gauge->m_feverTMP = Style::Label(title, "FEVER!", Style::kFontTitle + 8, kFeverTitle, kFeverTitleOutline,
                                     Platform::TextAnchor::MiddleLeft);
    RectTransform* burst = Style::Centered("FeverBurst", root, glm::vec2(0.0f), glm::vec2(260.0f, 90.0f));
    gauge->m_feverAddTxt = Style::Label(burst, "MAX", Style::kFontHeading, Color::white, kFeverTitleOutline);
    gauge->m_feverAddTxtColor = Color(1.0f, 0.95f, 0.6f, 1.0f);

    // Most levels have the gates for one fever.
    gauge->m_incCountToMaxFill = kFeverSteps;
    gauge->m_colorizeIcon = true;
    gauge->m_iconBackColor = Style::kInk;
    // Cold and dim when empty, hot as it fills; the fill's back glows along.
    gauge->m_fillColorGradient = Platform::Gradient(
        {{Color(0.42f, 0.45f, 0.95f), 0.0f}, {Color(0.95f, 0.35f, 0.65f), 0.5f}, {Color(1.0f, 0.45f, 0.10f), 1.0f}},
        {{kFeverBackAlpha, 0.0f}, {kFeverBackAlpha, 1.0f}});
    gauge->m_badColor = Style::kBadge;
    gauge->m_fillTweenEase = Platform::EaseType::OutCubic;

    // Embers rising from the gauge while it burns.
    parts.flames = Sparks(root, "Flames", kEmber, kEmberCount, kEmberSpeed, kEmberSize, true);
    // Replaces values that Sparks has set. At 48 a second and lives of up to 1 s there can be at
    // most about 48 embers alive, which just fits the cap of kEmberCount; longer lives would need
    // a higher cap or a lower rate.
    parts.flames->main.startLifetime = {0.5f, 1.0f};
    parts.flames->main.gravityModifier = kEmberLift;
    // The embers come from the outer shell of a sphere about 88 units in radius, close to the
    // ring's 105, so they seem to rise from the ring and leave the icon clear.
    parts.flames->shape.radius = 0.42f * kFeverRing;
    parts.flames->shape.radiusThickness = 0.15f;
    parts.flames->colorOverLifetime.gradient = Platform::Gradient(
        {{Color(1.0f, 0.95f, 0.6f), 0.0f}, {kEmber, 0.4f}, {Color(0.9f, 0.2f, 0.05f), 1.0f}},
        {{1.0f, 0.0f}, {0.9f, 0.6f}, {0.0f, 1.0f}});
    return parts;
}

// ---- hints ----

UI::MoveAndFadeRectTransform* PlayHint(GameObject& panelObject) {
    // Anchored to the middle of the bottom edge, so the hint keeps its distance from the bottom on
    // screens of any height.
    RectTransform* root = At("PlayHint", panelObject.transform(), glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, kHintY), kHint);
    Style::Pill(Style::Stretched("Back", root), kBackDark);
    RectTransform* text = Style::Stretched("Text", root);
    // Raises the lower edge of the text by 0.42 * 150 = 63 units, leaving the lower part of the
    // pill to the arrows and the finger.
    text->offsetMin(glm::vec2(0.0f, 0.42f * kHint.y));
    Style::Label(text, "HOLD & DRAG TO STEER", Style::kFontSmall + 4, kHintText);
    RectTransform* track = Style::MakeRect("Track", root, glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f), glm::vec2(0.5f),
                                           glm::vec2(0.0f, 0.3f * kHint.y), glm::vec2(2.0f * kFingerTravel + 140.0f, 56.0f));
    Style::Icon(At("Left", track, glm::vec2(0.0f, 0.5f), glm::vec2(24.0f, 0.0f), glm::vec2(48.0f)), "arrow_left");
    Style::Icon(At("Right", track, glm::vec2(1.0f, 0.5f), glm::vec2(-24.0f, 0.0f), glm::vec2(48.0f)), "arrow_right");
    RectTransform* line = Style::Centered("Line", track, glm::vec2(0.0f), glm::vec2(2.0f * kFingerTravel, 8.0f));
    Style::Pill(line, Color(1.0f, 1.0f, 1.0f, 0.35f));
    // Starts at the left end of the line, because the tween goes from the current position to +180
    // and back; started in the middle, it would sway over the right half alone. The tween moves
    // the finger and not the hint's root, whose position belongs to the fader. One full sway takes
    // twice 0.8 s.
    RectTransform* finger = Style::Centered("Finger", track, glm::vec2(-kFingerTravel, 0.0f), glm::vec2(52.0f));
    Sprite(finger, "circle", Style::kSelected);
    Sprite(Style::Stretched("Ring", finger, -10.0f), "ring", Color(1.0f, 1.0f, 1.0f, 0.7f));
    // The finger sways from side to side as long as the game runs.
    Platform::UI::UITweens::AnchorPosX(*finger, kFingerTravel, kFingerSwing)
        .SetEase(Platform::EaseType::InOutSine)
        .SetLoops(-1, Platform::LoopType::Yoyo);
    return Fader(root, glm::vec2(0.0f, -kHintOffset), kHintDuration);
}

UI::MoveAndFadeRectTransform* FinisherHint(GameObject& panelObject) {
    // Centred 300 above the middle of the screen. The text's box is 700 wide and so ends at 350 on
    // each side, where the trophies, 110 wide and centred at 400, begin at 345.
    RectTransform* root = Style::Centered("FinisherHint", panelObject.transform(), glm::vec2(0.0f, kFinisherHintY),
                                          glm::vec2(900.0f, 200.0f));
    RectTransform* text = Style::Centered("Text", root, glm::vec2(0.0f), glm::vec2(700.0f, 120.0f));
    Style::Label(text, "ALMOST THERE!", Style::kFontTitle + 8, Style::kSelected, Style::ColorsOf(Style::Tone::Yellow).outline);
    Style::Icon(Style::Centered("TrophyLeft", root, glm::vec2(-400.0f, 0.0f), glm::vec2(110.0f)), "trophy");
    Style::Icon(Style::Centered("TrophyRight", root, glm::vec2(400.0f, 0.0f), glm::vec2(110.0f)), "trophy");
    return Fader(root, glm::vec2(0.0f, -kHintOffset), kHintDuration);
}

} // namespace

// Creates the panel with its parts and fills in its members as each builder returns. KeyRow is the
// exception: besides returning its fader it adds the keys to the panel directly, so the panel has
// to exist before it is called. `slideArea` is stored as given, without a check here.
GamePanel* BuildGamePanel(Platform::Transform* canvas, InputControllers::SlideArea* slideArea) {
    auto* panel = PanelTemplate::PanelRoot<GamePanel>(canvas, "GamePanel");
    GameObject& panelObject = *panel->gameObject();

    // The offset points upwards, towards the edge that the top rows belong to. What is added under
    // this part shares that offset.
    RectTransform* top = PanelTemplate::Part(panel, "Top", glm::vec2(0.0f, PanelTemplate::kPartOffset));
    panel->m_homeBtn = HomeButton(top);
    panel->m_keyContainerMoveAndFade = KeyRow(top, panel);
    panel->m_levelText = LevelTitle(top);
    panel->m_currencyCounter = CoinCounter(top);
    panel->m_levelGaugeProgression = LevelGauge(top);
    panel->m_vsPlayerGaugeInfo = Versus(top);

    const FeverParts fever = FeverGauge(panelObject);
    panel->m_feverGaugeMoveAndFade = fever.container;
    panel->m_circularFeverGauge = fever.gauge;

    panel->m_tutorialFade = PlayHint(panelObject);
    panel->m_showTutorialOnShowPanel = true;
    panel->m_showTutorialDelay = kPlayHintDelay;
    panel->m_timeWithoutInputToTutorial = kPlayHintIdle;
    panel->m_finisherTutorialFade = FinisherHint(panelObject);
    panel->m_showFinisherTutorialOnFinisher = true;
    panel->m_showFinisherTutorialDelay = kFinisherHintDelay;
    // Set to kNever, so unlike the play hint, which returns after 4 idle seconds, the finisher
    // hint does not come back for lack of touches.
    panel->m_timeWithoutInputToTutorialFinisher = GamePanel::kNever;
    panel->m_slideArea = slideArea;

    // The feed and the ride effects sit on the panel's own object, beside the GamePanel component,
    // so switching that object off stops them as well.
    auto* feed = panelObject.AddComponent<HUDGameplayFeed>();
    feed->m_panel = panel;
    auto* effects = panelObject.AddComponent<FeverRideEffects>();
    effects->m_gaugeFlames = fever.flames;
    // The colour runs from pale yellow through orange to red, while the alpha falls evenly from
    // one to zero, so the trail has no hard end.
    effects->m_trailGradient = Platform::Gradient(
        {{Color(1.0f, 1.0f, 0.8f), 0.0f}, {Color(1.0f, 0.55f, 0.1f), 0.45f}, {Color(1.0f, 0.15f, 0.05f), 1.0f}},
        {{1.0f, 0.0f}, {0.0f, 1.0f}});

    // Comes after all parts are built and all members are set; further additions to the panel
    // belong above this call.
    PanelTemplate::FinishPanel(panel);
    return panel;
}

} // namespace Brindo
