/*
 * Builds the win panel's whole object tree in code and wires it to the WinPanel component that
 * runs it. Build makes the parts from back to front, with Star and Gauge supplying the larger
 * pieces, then stores pointers to them and the delays in the panel's fields and calls FinishPanel
 * last. Motion comes from two sources: the clips from Controller scale and turn the children of
 * "Content", while the stars, the gauge and the buttons sit in moving parts of their own under the
 * root.
 */
#include "scenes/ui/WinPanelTemplate.h"

#include <string>

#include "app/ButtonNames.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/CounterTemplate.h"
#include "scenes/ui/PanelTemplate.h"
#include "scenes/ui/RewardEffects.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/rewards/ItemUnlockGauge.h"
#include "ui/rewards/WinPanel.h"

namespace Brindo {
namespace {

using Platform::AnimationClip;
using Platform::Color;
using Platform::GameObject;
using Platform::UI::Image;
using Platform::UI::RectTransform;
namespace Style = UI::Style;
using Scene::MainScene::UI::ItemUnlockGauge;
using Scene::MainScene::UI::WinPanel;

// ---- layout (from the screen's centre) ----
constexpr float kRibbonY = 470.0f;
constexpr glm::vec2 kRibbon{820.0f, 170.0f};
constexpr float kCompleteY = 640.0f;
constexpr int kCompleteFont = 110;
constexpr float kRaysY = 300.0f;
constexpr float kRaysSide = 1300.0f;
constexpr float kStarsY = 260.0f;
constexpr float kStarSide = 170.0f;
constexpr float kMiddleStarSide = 230.0f;
constexpr float kStarSpacing = 230.0f;
constexpr float kStarDrop = 26.0f;          // the side stars sit lower
constexpr float kGainY = 50.0f;
constexpr glm::vec2 kGain{600.0f, 160.0f};
constexpr float kGaugeY = -220.0f;
constexpr glm::vec2 kGauge{920.0f, 250.0f};
// Inside the gauge box, whose half width is 460, the disc spans x -420 to -220 and the bar -180 to
// 400. That leaves 40 between them, so a change to one size or centre needs a look at the others.
constexpr float kItemX = -320.0f;
constexpr float kItemCircle = 200.0f;
constexpr float kItemIcon = 160.0f;
constexpr float kBarX = 110.0f;
constexpr glm::vec2 kBar{580.0f, 64.0f};
// The bar covers y -68 to -4 and the title above it 10 to 90, both within the box's half height of
// 125.
constexpr float kBarY = -36.0f;
constexpr float kGaugeTitleY = 50.0f;
constexpr float kButtonsY = -580.0f;
constexpr glm::vec2 kCollect{660.0f, 180.0f};
// With these heights the collect row ends at y -670 and this button starts at -735, a gap of 65
// between the two touch areas.
constexpr float kNoThanksY = -790.0f;
constexpr glm::vec2 kNoThanks{420.0f, 110.0f};

// ---- timings (seconds) ----
constexpr float kGaugeShowDelay = 0.6f;
constexpr float kGaugeUpdateDelay = 0.4f;
constexpr float kGaugeFill = 0.8f;
constexpr float kButtonsDelay = 0.4f;
constexpr float kStarsDelay = 0.25f;
constexpr float kStarsEvery = 0.18f;
constexpr float kPartDuration = 0.35f;

// ---- colours ----
constexpr Color kBackdrop{0.06f, 0.04f, 0.18f, 0.80f};
constexpr Color kRays{1.0f, 0.82f, 0.30f, 0.6f};
constexpr Color kGaugeBack{0.03f, 0.03f, 0.12f, 0.70f};
constexpr Color kBarBack{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color kBarFill{0.45f, 0.88f, 0.30f};
// Alpha 0 makes the highlight invisible until its colour is changed; the gauge receives the image
// for that.
constexpr Color kHighlight{1.0f, 1.0f, 1.0f, 0.0f};

// The clips address their targets by name, and these must match the children of "Content", the
// object Build puts the animator on: "Rays", "Ribbon" and "Complete". Renaming one there without
// renaming it here would leave it unanimated.
Platform::AnimatorControllerPtr Controller() {
    using V = glm::vec3;
    const V zero(0.0f), one(1.0f);
    auto hidden = AnimationClip::Create("WinHidden", 0.1f);
    hidden->Scale("Rays", {{0.0f, zero}}).Scale("Ribbon", {{0.0f, zero}}).Scale("Complete", {{0.0f, zero}});
    // The ribbon overshoots to 1.15 and settles at 0.4 s. "Complete" is held at zero until 0.2 s,
    // so it pops up after the ribbon has started, and rests from 0.6 s on.
    auto show = AnimationClip::Create("WinShow", 0.7f);
    show->Scale("Rays", {{0.0f, zero}, {0.5f, one}}, Platform::KeyInterpolation::Smooth)
        .Scale("Ribbon", {{0.0f, zero}, {0.25f, V(1.15f)}, {0.4f, one}}, Platform::KeyInterpolation::Smooth)
        .Scale("Complete", {{0.0f, zero}, {0.2f, zero}, {0.45f, V(1.2f)}, {0.6f, one}}, Platform::KeyInterpolation::Smooth);
    auto shown = AnimationClip::Create("WinShown", 16.0f, true);
    // One turn of 360 degrees in 16 s, 22.5 a second, ends where it began, so the loop repeats
    // without a jump. "Complete" likewise pulses once in the first 1.6 s and is back at 1 for the
    // rest.
    shown->Scale("Rays", {{0.0f, one}}).Rotation("Rays", {{0.0f, zero}, {16.0f, V(0.0f, 0.0f, -360.0f)}})
        .Scale("Ribbon", {{0.0f, one}})
        .Scale("Complete", {{0.0f, one}, {0.8f, V(1.06f)}, {1.6f, one}, {16.0f, one}}, Platform::KeyInterpolation::Smooth);
    auto hide = AnimationClip::Create("WinHide", 0.3f);
    // Starts from scale 1, where the show clip ends, to avoid a jump.
    hide->Scale("Rays", {{0.0f, one}, {0.3f, zero}})
        .Scale("Ribbon", {{0.0f, one}, {0.3f, zero}})
        .Scale("Complete", {{0.0f, one}, {0.2f, zero}});
    // A function-local static: the controller is made on the first call and shared by later
    // panels.
    static const Platform::AnimatorControllerPtr controller =
        RewardEffects::ShowHideController("WinPanel", hidden, show, shown, hide);
    return controller;
}

UI::MoveAndFadeRectTransform* Star(RectTransform* parent, int index) {
    // Indices 0, 1 and 2 give x = -230, 0 and 230; another index would land outside this row.
    const float x = float(index - 1) * kStarSpacing;
    const bool middle = index == 1;
    // The outer part does the moving, while the star within it holds the position, size and tilt,
    // so the show animation doesn't have to know them.
    UI::MoveAndFadeRectTransform* part =
        PanelTemplate::MovingPart(parent, "Star" + std::to_string(index), glm::vec2(0.0f, 120.0f), kPartDuration);
    part->m_easeType = Platform::EaseType::OutBack;
    const float side = middle ? kMiddleStarSide : kStarSide;
    RectTransform* star = Style::Centered("Star", part->m_rectTfm.get(),
                                          glm::vec2(x, kStarsY - (middle ? 0.0f : kStarDrop)), glm::vec2(side));
    // Created before "Shape" so that it lies behind it; at 1.5 times the side it reaches past the
    // star, 345 wide for the middle one.
    Style::Icon(Style::Centered("Glow", star, glm::vec2(0.0f), glm::vec2(side * 1.5f)), "glow", Color(1.0f, 0.9f, 0.4f, 0.7f));
    Style::Icon(Style::Stretched("Shape", star), "star", Style::kSelected);
    star->localEulerAngles(glm::vec3(0.0f, 0.0f, middle ? 0.0f : (index == 0 ? 12.0f : -12.0f)));
    return part;
}

// The gauge toward the next item, in its container.
ItemUnlockGauge* Gauge(RectTransform* container) {
    RectTransform* box = Style::Centered("ItemGauge", container, glm::vec2(0.0f, kGaugeY), kGauge);
    Style::RoundedBox(box, kGaugeBack, Style::kRadius);

    RectTransform* disc = Style::Centered("ItemDisc", box, glm::vec2(kItemX, 0.0f), glm::vec2(kItemCircle));
    Style::ItemDisc(disc);
    // The star is a starting picture; the gauge gets this Image as m_perviewImg and can replace
    // its sprite.
    Image* preview = Style::Icon(Style::Centered("Item", disc, glm::vec2(0.0f), glm::vec2(kItemIcon)), "star");

    // This title and "UNLOCKED!" take the same rectangle and would overlap if both were active, so
    // they go into opposite lists of the gauge below.
    RectTransform* nextTitle = Style::Centered("NextItem", box, glm::vec2(kBarX, kGaugeTitleY), glm::vec2(kBar.x, 80.0f));
    Style::Label(nextTitle, "NEXT ITEM", Style::kFontBody);
    RectTransform* doneTitle = Style::Centered("Unlocked", box, glm::vec2(kBarX, kGaugeTitleY), glm::vec2(kBar.x, 80.0f));
    Style::Label(doneTitle, "UNLOCKED!", Style::kFontHeading, Style::kSelected);
    RectTransform* doneGlow = Style::Centered("UnlockedGlow", disc, glm::vec2(0.0f), glm::vec2(kItemCircle * 1.6f));
    Style::Icon(doneGlow, "glow", Color(1.0f, 0.9f, 0.4f, 0.9f));
    // The glow is made after the item's icon and would cover it; as the first sibling it is drawn
    // behind.
    doneGlow->SetAsFirstSibling();

    RectTransform* back = Style::Centered("Bar", box, glm::vec2(kBarX, kBarY), kBar);
    Style::Pill(back, kBarBack);
    // Anchor and pivot sit at the left middle and the width starts at 0, so setting the width
    // alone makes the bar grow to the right.
    RectTransform* fill = Style::MakeRect("Fill", back, glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, 0.5f),
                                          glm::vec2(0.0f, 0.5f), glm::vec2(0.0f), glm::vec2(0.0f, kBar.y));
    Style::Pill(fill, kBarFill);
    // Stretched inside the fill, it follows the fill's width without any code of its own.
    Image* highlight = Style::Pill(Style::Stretched("Highlight", fill), kHighlight);
    // A child of the bar's back, not of the fill, so the text stays centred on the whole bar
    // however short the fill is.
    RectTransform* percent = Style::Stretched("Percent", back);
    Platform::UI::Text* percentText = Style::Label(percent, "0%", Style::kFontSmall);

    auto* gauge = box->gameObject()->AddComponent<ItemUnlockGauge>();
    gauge->m_gaugeTimer = kGaugeFill;
    // Must equal the width of the bar's back, or a full gauge wouldn't end at the bar's edge. Half
    // full is 290 of 580.
    gauge->m_fullWidth = kBar.x;
    gauge->m_parentRectTfm = box;
    gauge->m_gaugeRectTfm = fill;
    gauge->m_innerGaugeRawImg = highlight;
    gauge->m_completionPercentTxt = percentText;
    gauge->m_perviewImg = preview;
    gauge->m_notCompleteGOArray = {nextTitle->gameObject()};
    gauge->m_completedGOArray = {doneTitle->gameObject(), doneGlow->gameObject()};
    gauge->m_completePS = RewardEffects::SparkBurst(disc, "CompleteBurst", 60, 900.0f, 40.0f, Style::kSelected);
    return gauge;
}

} // namespace

// The parts have to exist before the fields are set, because the panel is given direct pointers to
// them. Captions such as "LEVEL 1", "0%" and "0" are starting texts.
WinPanel* WinPanelTemplate::Build(Platform::Transform* canvas) {
    RewardEffects::RegisterAnimatedAlpha();
    auto* panel = PanelTemplate::PanelRoot<WinPanel>(canvas, "WinPanel");
    RectTransform* root = Platform::UI::RectTransform::From(panel->transform());
    Style::Veil(root, kBackdrop);

    // Holds just what the animator scales. As it is made before the stars, the gain counter, the
    // gauge and the buttons, those are drawn over the rays.
    RectTransform* content = Style::Stretched("Content", root);
    Image* rays = Style::Icon(Style::Centered("Rays", content, glm::vec2(0.0f, kRaysY), glm::vec2(kRaysSide)), "white", kRays);
    // SunRays supplies the sprite itself and not an atlas name, so the icon is first made with
    // "white" and then given it.
    rays->sprite(RewardEffects::SunRays());
    RectTransform* ribbon = Style::Centered("Ribbon", content, glm::vec2(0.0f, kRibbonY), kRibbon);
    Style::SoftShadow(Style::Stretched("Shadow", ribbon), kRibbon.y * 0.5f);
    RectTransform* edge = Style::Stretched("Edge", ribbon);
    // Lowers the bottom side by the edge height; the face drawn next covers the rest, leaving a
    // darker rim that makes the ribbon look thick.
    edge->offsetMin(glm::vec2(0.0f, -Style::kEdgeHeight));
    Style::Pill(edge, Style::ColorsOf(Style::Tone::Purple).edge);
    Style::Pill(Style::Stretched("Face", ribbon), Style::ColorsOf(Style::Tone::Purple).face);
    Platform::UI::Text* levelText = Style::Label(Style::Stretched("Caption", ribbon), "LEVEL 1", Style::kFontTitle,
                                                 Style::kLabel, Style::ColorsOf(Style::Tone::Purple).outline);
    RectTransform* complete = Style::Centered("Complete", content, glm::vec2(0.0f, kCompleteY), glm::vec2(1000.0f, 160.0f));
    Style::Label(complete, "COMPLETE!", kCompleteFont, Style::kSelected, Style::kInk);

    std::vector<Platform::Ref<UI::MoveAndFadeRectTransform>> stars;
    // Kept from left to right, the order in which the panel receives them.
    for (int i = 0; i < 3; ++i) stars.emplace_back(Star(root, i));

    RectTransform* gainSlot = Style::Centered("Gain", root, glm::vec2(0.0f, kGainY), kGain);
    CounterOptions gainOptions;
    gainOptions.name = "GainCounter";
    gainOptions.size = kGain;
    UI::CurrencyCounter* gain = BuildCurrencyCounter(gainSlot, gainOptions);

    UI::MoveAndFadeRectTransform* gaugeContainer =
        PanelTemplate::MovingPart(root, "GaugeContainer", glm::vec2(0.0f, -80.0f), kPartDuration);
    ItemUnlockGauge* gauge = Gauge(gaugeContainer->m_rectTfm.get());

    UI::MoveAndFadeRectTransform* buttons =
        PanelTemplate::MovingPart(root, "Buttons", glm::vec2(0.0f, -260.0f), kPartDuration);
    buttons->m_easeType = Platform::EaseType::OutBack;
    RectTransform* row = Style::Centered("CollectRow", buttons->m_rectTfm.get(), glm::vec2(0.0f, kButtonsY), kCollect);
    // Both collect buttons fill the same row and are alternatives: shown together, the later one
    // would cover this one.
    UI::PushButton* vip = BuildPushButton(row, Style::Button(ButtonNames::kCollectVIP, "0", Style::Tone::Yellow, "video", kCollect),
                                          [](UI::PushButton& b) {
                                              b.m_isShining = true;
                                              b.m_isBouncing = true;
                                          });
    vip->ShowNotification("x5");
    UI::PushButton* normal = BuildPushButton(row, Style::Button(ButtonNames::kCollect, "0", Style::Tone::Green, "coin", kCollect),
                                             [](UI::PushButton& b) { b.m_isShining = true; });
    // Has its own slot but hangs under the same moving part as the collect row, so it slides along
    // with it.
    RectTransform* noThanksSlot =
        Style::Centered("NoThanksSlot", buttons->m_rectTfm.get(), glm::vec2(0.0f, kNoThanksY), kNoThanks);
    UI::PushButton* noThanks = BuildPushButton(
        noThanksSlot, Style::Button(ButtonNames::kWinNoThanks, "NO THANKS", Style::Tone::Grey, "", kNoThanks, Style::kFontBody));

    RectTransform* burstAt = Style::Centered("BurstAt", root, glm::vec2(0.0f, kRibbonY), glm::vec2(10.0f));
    Platform::ParticleSystem* burst = RewardEffects::SparkBurst(burstAt, "Burst", 70, 1100.0f, 40.0f, Style::kSelected);
    for (const float x : {-420.0f, 420.0f}) {
        // The emitters are children of the burst, the only one of the three the panel gets a
        // pointer to. With the burst at y 470, an offset of -900 puts them at -430, below the
        // middle on either side.
        RectTransform* side = Style::Centered("ConfettiAt", burst->transform(), glm::vec2(x, -900.0f), glm::vec2(10.0f));
        RewardEffects::Confetti(side, "Confetti", 60, 1900.0f);
    }
    // Parented to the row, the sparks start from the collect buttons' centre and follow their
    // slide.
    Platform::ParticleSystem* shower =
        RewardEffects::SparkBurst(row, "CollectSparks", 60, 1000.0f, 36.0f, Style::kCoin);

    auto* animator = content->gameObject()->AddComponent<Platform::Animator>(Controller());
    panel->m_animator = animator;
    panel->m_burstPS = burst;
    panel->m_levelText = levelText;
    panel->m_otherContainerDisplayArray = stars;
    panel->m_otherContainerDisplayShowDelay = kStarsDelay;
    panel->m_otherContainerDisplayFrq = kStarsEvery;
    panel->m_currencyGainCounterDisplay = gain;
    panel->m_itemUnlockManager = gauge;
    // The panel gets the container to move and, separately, the gauge inside it to fill.
    panel->m_itemUnlockGaugeMoveAndFade = gaugeContainer;
    panel->m_itemGaugeShowDelay = kGaugeShowDelay;
    panel->m_itemGaugeUpdateDelay = kGaugeUpdateDelay;
    panel->m_itemGaugeHideOnFinish = false;  // the progress made stays in view
    panel->m_btnContainerMove = buttons;
    panel->m_btnContainerShowDelay = kButtonsDelay;
    panel->m_normalCollectBtn = normal;
    panel->m_VIPCollectBtn = vip;
    panel->m_noThanksBtn = noThanks;
    panel->m_collectPS = shower;
    // Comes last so that it finds the panel with its fields set and its children in place.
    PanelTemplate::FinishPanel(panel);
    return panel;
}

} // namespace Brindo
