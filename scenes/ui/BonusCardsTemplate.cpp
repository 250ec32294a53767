/*
 * Builds the bonus-card screen in code and hands its parts to the panel and card components that
 * run it. Build lays the screen out from back to front, because later siblings are drawn over
 * earlier ones: room, banner, cards, zoom veil, zoomed card, buttons, bursts. Card makes one slot
 * with a tap area, a card body with three hidden faces under a back, and a free-reveal button;
 * CardController supplies the animator the cards share. The clips call back into BonusCard by
 * event name, so those names must match the ones Build registers. FinishPanel comes last, once the
 * references are filled in.
 */
#include "scenes/ui/BonusCardsTemplate.h"

#include <string>

#include "app/ButtonNames.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/PanelTemplate.h"
#include "scenes/ui/RewardEffects.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/rewards/BonusCard.h"
#include "ui/rewards/BonusCardsPanel.h"

namespace Brindo {
namespace {

using Platform::AnimationClip;
using Platform::Color;
using Platform::GameObject;
using Platform::UI::Image;
using Platform::UI::RectTransform;
namespace Style = UI::Style;
using Scene::MainScene::UI::BonusCard;
using Scene::MainScene::UI::BonusCardsPanel;

// ---- layout (from the screen's centre) ----
constexpr float kBannerY = 760.0f;            // the banner's top edge
// At 200 high the mask shows the title, which lies 30 to 170 below the top, and just the first 10
// units of the second line, which lies 190 to 280 below it. Growing to 300 uncovers that line and
// still stops above the hint: 760 - 300 = 460, and the hint's top is at 435.
constexpr glm::vec2 kBanner{940.0f, 200.0f};  // unrolled; 100 more at the first take
constexpr float kCardsY = 80.0f;
constexpr float kCardSpacing = 330.0f;
constexpr glm::vec2 kCard{300.0f, 420.0f};
// The card's lower edge is 210 below its centre and the button's upper edge is 300 - 60 = 240
// below it, so 30 units stay free between them. Changing the height of either one changes this
// gap.
constexpr float kFreeRevealY = -300.0f;       // from a card's centre
constexpr glm::vec2 kFreeReveal{280.0f, 120.0f};
constexpr float kZoomY = 180.0f;
// A zoomed card measures 480 by 672. The zoom clip divides by this same constant, so the two stay
// in step when it changes.
constexpr float kZoomScale = 1.6f;
constexpr float kGetY = -560.0f;
constexpr glm::vec2 kGet{560.0f, 170.0f};
constexpr float kEquipY = -740.0f;
constexpr glm::vec2 kEquip{480.0f, 110.0f};
constexpr float kContinueY = -820.0f;
constexpr glm::vec2 kContinue{460.0f, 120.0f};

// ---- colours ----
constexpr Color kRoom{0.05f, 0.10f, 0.28f, 0.98f};
constexpr Color kBannerBack{0.55f, 0.25f, 0.85f};
constexpr Color kCardBack{0.42f, 0.20f, 0.78f};
constexpr Color kCardBackEdge{0.98f, 0.86f, 0.30f};
constexpr Color kItemFace{1.0f, 0.80f, 0.25f};
constexpr Color kSmallFace{0.25f, 0.62f, 0.98f};
constexpr Color kBigFace{0.93f, 0.30f, 0.45f};
constexpr Color kZoomVeil{0.0f, 0.0f, 0.05f, 0.78f};

// Builds the clips and the state machine for a card. Bounce, flip and zoom are one-shots fired by
// triggers from any state, while the loop bounce follows a bool. The clips move the card's body,
// not its slot, so the tap area and the free button hold still.
Platform::AnimatorControllerPtr CardController() {
    using V = glm::vec3;
    const V one(1.0f);
    // Idle holds full size and no tilt, so a blend out of the loop bounce settles the card upright
    // whatever its pose was.
    auto idle = AnimationClip::Create("CardIdle", 0.1f);
    idle->Scale("", {{0.0f, one}}).Rotation("", {{0.0f, V(0.0f)}});
    auto loop = AnimationClip::Create("CardLoopBounce", 1.2f, true);
    // The squash is over by 0.6 s while the tilt runs on to 1.2 s. Scale and rotation both end on
    // the values they began with, so the loop repeats without a jump.
    loop->Scale("", {{0.0f, one}, {0.3f, V(1.05f, 0.96f, 1.0f)}, {0.6f, one}, {1.2f, one}}, Platform::KeyInterpolation::Smooth)
        .Rotation("", {{0.0f, V(0.0f)}, {0.3f, V(0, 0, 2.5f)}, {0.9f, V(0, 0, -2.5f)}, {1.2f, V(0.0f)}},
                  Platform::KeyInterpolation::Smooth);
    auto bounce = AnimationClip::Create(BonusCard::kBounce, 0.3f);
    bounce->Scale("", {{0.0f, one}, {0.12f, V(1.12f)}, {0.3f, one}}, Platform::KeyInterpolation::Smooth);
    auto flip = AnimationClip::Create(BonusCard::kFlip, 0.36f);
    // The width reaches zero at 0.18 s, halfway through, and the event fires at that same instant.
    // The card is edge-on then, so a change from back to face isn't seen. Move the key and the
    // event together.
    flip->Scale("", {{0.0f, one}, {0.18f, V(0.0f, 1.06f, 1.0f)}, {0.36f, one}}, Platform::KeyInterpolation::Smooth)
        .Event(0.18f, "OnFlipHalfAE");
    // From the size it had at home (the zoom's parent is larger) to full, turning on the way.
    const float home = 1.0f / kZoomScale;
    // With a zoom scale of 1.6 the clip starts at 1 / 1.6 = 0.625, so a 300-wide card under the
    // zoomed parent still looks 300 wide in the first frame. The width is zero at 0.25 s, where
    // the half-flip event fires; the card then overshoots to 1.08 and settles at 1. The finish
    // event sits on the last key, after the motion has ended.
    auto zoom = AnimationClip::Create(BonusCard::kZoom, 0.8f);
    zoom->Scale("", {{0.0f, V(home)}, {0.25f, V(0.0f, 0.8f, 1.0f)}, {0.55f, V(1.08f)}, {0.8f, one}},
                Platform::KeyInterpolation::Smooth)
        .Event(0.25f, "OnFlipHalfAE")
        .Event(0.8f, "OnZoomFinishedAE");
    Platform::AnimatorControllerBuilder b("BonusCard");
    // The parameter names double as the state and clip names for the three one-shots, so one
    // constant ties the trigger to what it plays.
    b.Bool(BonusCard::kLoopBounce).Trigger(BonusCard::kBounce).Trigger(BonusCard::kFlip).Trigger(BonusCard::kZoom);
    b.State("Idle", idle).Default();
    b.State("LoopBounce", loop);
    b.State(BonusCard::kBounce, bounce);
    b.State(BonusCard::kFlip, flip);
    b.State(BonusCard::kZoom, zoom);
    b.Transition("Idle", "LoopBounce").If(BonusCard::kLoopBounce).Duration(0.1f);
    b.Transition("LoopBounce", "Idle").IfNot(BonusCard::kLoopBounce).Duration(0.1f);
    // The one-shots start with no blend. A blend would mix the old pose into the first frames, and
    // the width would not be exactly zero when the half-flip event fires.
    b.AnyState(BonusCard::kBounce).If(BonusCard::kBounce).Duration(0.0f);
    b.AnyState(BonusCard::kFlip).If(BonusCard::kFlip).Duration(0.0f);
    b.AnyState(BonusCard::kZoom).If(BonusCard::kZoom).Duration(0.0f);
    // With the loop flag set, both exits from the bounce are due at the clip's end, so the
    // conditional one is listed ahead of the unconditional one. A card that was inviting a tap
    // goes straight back to doing so.
    b.Transition(BonusCard::kBounce, "LoopBounce").If(BonusCard::kLoopBounce).ExitTime(1.0f).Duration(0.0f);
    b.Transition(BonusCard::kBounce, "Idle").ExitTime(1.0f).Duration(0.0f);
    // Flip and zoom return to Idle without looking at the loop flag. If the flag is still set,
    // Idle's own transition then starts the loop bounce again, so clear it for a card that should
    // rest.
    b.Transition(BonusCard::kFlip, "Idle").ExitTime(1.0f).Duration(0.0f);
    b.Transition(BonusCard::kZoom, "Idle").ExitTime(1.0f).Duration(0.0f);
    // The static is set on the first call, and the cards share that one controller. Nothing above
    // may therefore depend on which card is asking.
    static const Platform::AnimatorControllerPtr controller = b.Build();
    return controller;
}

// A card face: a coloured card with its picture and, for coins, the amount.
GameObject* Face(RectTransform* body, const std::string& name, const Color& color, Platform::UI::Text** amount) {
    // The face is two boxes: a darker one over the full area and the coloured one raised by the
    // edge height, which leaves a dark strip along the bottom as the card's thickness.
    RectTransform* face = Style::Stretched(name, body);
    Style::RoundedBox(Style::Stretched("Edge", face), Color::Lerp(color, Color::black, 0.3f), Style::kRadiusLarge);
    RectTransform* top = Style::Stretched("Face", face);
    top->offsetMin(glm::vec2(0.0f, Style::kEdgeHeight));
    Style::RoundedBox(top, color, Style::kRadiusLarge);
    Style::Icon(Style::Centered("Glow", face, glm::vec2(0.0f, 40.0f), glm::vec2(320.0f)), "glow", Color(1, 1, 1, 0.55f));
    // The item face passes null and gets no label. For the coin faces, the "+0" is a starting text
    // and the label is handed back so that the amount can be set later.
    if (amount)
        *amount = Style::Label(Style::Centered("Amount", face, glm::vec2(0.0f, -130.0f), glm::vec2(280.0f, 100.0f)), "+0",
                               Style::kFontHeading, Style::kLabel);
    // The three faces lie on top of each other in the body, so each starts hidden and one can be
    // switched on when the card is turned.
    face->gameObject()->SetActive(false);
    return face->gameObject();
}

// The slot keeps the tap area, the home rectangle and the free button in place, while the body
// inside the home is the part that is animated. The home is stored on the card as the body's own
// parent, apart from the larger one used for the zoom.
BonusCard* Card(RectTransform* parent, int index) {
    // Index 1 sits in the middle: indices 0, 1 and 2 give x = -330, 0 and 330. With cards 300
    // wide, the gaps are 30.
    const glm::vec2 at(float(index - 1) * kCardSpacing, kCardsY);
    RectTransform* slot = Style::Centered("Card" + std::to_string(index), parent, at, kCard);
    // The button's animated part isn't asked for, because the card is drawn in the body instead.
    // The press squash and the card's clips therefore move different objects and don't overwrite
    // each other's scale.
    UI::PushButton* main = BuildPlainPushButton(slot, std::string(ButtonNames::kCardPrefix) + std::to_string(index), kCard, nullptr);
    RectTransform* home = Style::Stretched("Home", slot);
    RectTransform* body = Style::Centered("Body", home, glm::vec2(0.0f), kCard);
    Style::SoftShadow(Style::Stretched("Shadow", body), Style::kRadiusLarge);

    Platform::UI::Text* small = nullptr;
    Platform::UI::Text* big = nullptr;
    GameObject* itemFace = Face(body, "ItemFace", kItemFace, nullptr);
    RectTransform* itemRect = Platform::UI::RectTransform::From(itemFace->transform());
    Style::ItemDisc(Style::Centered("Disc", itemRect, glm::vec2(0.0f, 20.0f), glm::vec2(220.0f)));
    Image* itemIcon = Style::Icon(Style::Centered("Icon", itemRect, glm::vec2(0.0f, 20.0f), glm::vec2(190.0f)), "star");
    Style::Label(Style::Centered("New", itemRect, glm::vec2(0.0f, -150.0f), glm::vec2(280.0f, 80.0f)), "NEW!", Style::kFontBody);
    GameObject* smallFace = Face(body, "SmallFace", kSmallFace, &small);
    Style::Icon(Style::Centered("Coin", Platform::UI::RectTransform::From(smallFace->transform()), glm::vec2(0.0f, 40.0f),
                                glm::vec2(160.0f)),
                "coin");
    GameObject* bigFace = Face(body, "BigFace", kBigFace, &big);
    RectTransform* bigRect = Platform::UI::RectTransform::From(bigFace->transform());
    // Here x and y place a coin and z is its size. The larger 150 coin comes last, so it lies over
    // the two 130 ones and the three read as a pile.
    for (const glm::vec3 c : {glm::vec3(-55, 10, 130), glm::vec3(55, 10, 130), glm::vec3(0, 75, 150)})
        Style::Icon(Style::Centered("Coin", bigRect, glm::vec2(c.x, c.y), glm::vec2(c.z)), "coin");

    // The back, over the faces until the card is turned.
    RectTransform* back = Style::Stretched("Back", body);
    Style::RoundedBox(Style::Stretched("Edge", back), kCardBackEdge, Style::kRadiusLarge);
    // The inset of 14 leaves a border of the edge colour all round, and the smaller radius keeps
    // the inner corners close to the outer ones.
    Style::RoundedBox(Style::Stretched("Face", back, 14.0f), kCardBack, Style::kRadiusLarge - 10.0f);
    Style::Icon(Style::Centered("Glow", back, glm::vec2(0.0f), glm::vec2(300.0f)), "glow", Color(1.0f, 0.85f, 0.4f, 0.45f));
    Style::Icon(Style::Centered("Star", back, glm::vec2(0.0f), glm::vec2(170.0f)), "star", Style::kSelected);
    Style::Label(Style::Centered("Mark", back, glm::vec2(0.0f, -4.0f), glm::vec2(120.0f)), "?", Style::kFontTitle,
                 Style::ColorsOf(Style::Tone::Purple).face, Style::kLabel);

    RectTransform* freeSlot = Style::Centered("FreeReveal", slot, glm::vec2(0.0f, kFreeRevealY), kFreeReveal);
    const Style::ButtonSpec freeDesign =
        Style::Button(std::string(ButtonNames::kFreeRevealPrefix) + std::to_string(index), "FREE", Style::Tone::Yellow,
                      "video", kFreeReveal, Style::kFontBody);
    UI::PushButton* free = BuildPushButton(freeSlot, freeDesign, [](UI::PushButton& b) {
        b.AdButton(true);
        b.m_isShining = true;
    });

    auto* card = body->gameObject()->AddComponent<BonusCard>();
    card->m_btnIndex = index;
    card->m_mainCardPushBtn = main;
    // Item, small, big is the order the face index relies on. The amounts below have no entry for
    // the item, so amount 0 belongs to face 1 and amount 1 to face 2.
    card->m_frontFaceGOArray = {itemFace, smallFace, bigFace};
    card->m_itemImg = itemIcon;
    card->m_gemValueTxtArray = {small, big};
    card->m_cardTfm = body;
    card->m_cardAnimator = body->gameObject()->AddComponent<Platform::Animator>(CardController());
    card->m_cardParentRect = home;
    card->m_backGO = back->gameObject();
    card->m_AnotherCardFreeRVBtn = free;
    card->m_AnotherCardFreeRVBtnRect = free->rectTransform();
    return card;
}

} // namespace

BonusCardsPanel* BonusCardsTemplate::Build(Platform::Transform* canvas) {
    // The card's clips call the card, which sits on the body beside its animator.
    Platform::AnimationEvents::Register<BonusCard>("OnFlipHalfAE", &BonusCard::OnFlipHalfAE);
    // Handlers are found by name, so these strings must equal those given to Event in
    // CardController. Registering before the cards are built means no clip can reach an event that
    // has no handler.
    Platform::AnimationEvents::Register<BonusCard>("OnZoomFinishedAE", &BonusCard::OnZoomFinishedAE);
    auto* panel = PanelTemplate::PanelRoot<BonusCardsPanel>(canvas, "BonusCardsPanel");
    RectTransform* root = Platform::UI::RectTransform::From(panel->transform());
    Style::Veil(root, kRoom);
    Image* rays = Style::Icon(Style::Centered("Rays", root, glm::vec2(0.0f, kCardsY), glm::vec2(1400.0f)), "white",
                              Color(0.6f, 0.8f, 1.0f, 0.25f));
    // The icon is created with a plain sprite and gets the rays here, since they come from
    // RewardEffects as a sprite and not by name.
    rays->sprite(RewardEffects::SunRays());

    // The banner unrolls downward from its top edge.
    RectTransform* mask = Style::MakeRect("Banner", root, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f, 1.0f),
                                          glm::vec2(0.0f, kBannerY), kBanner);
    // The mask clips the ribbon and its text to the banner's rectangle. Since the pivot is at the
    // top, changing the height moves just the lower edge, which gives the unrolling.
    mask->gameObject()->AddComponent<Platform::UI::RectMask>();
    // The ribbon fills the banner as it unrolls; its lines stand from its top.
    RectTransform* ribbon = Style::Stretched("Ribbon", mask);
    Style::RoundedBox(ribbon, kBannerBack, Style::kRadiusLarge);
    // Both lines are anchored to the ribbon's top, so they stay put while its height changes.
    // Centre anchors would make them slide during the unroll.
    Style::Label(Style::MakeRect("Title", ribbon, glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f),
                                 glm::vec2(0.0f, -30.0f), glm::vec2(kBanner.x, 140.0f)),
                 "PICK A CARD!", Style::kFontTitle, Style::kLabel, Style::ColorsOf(Style::Tone::Purple).outline);
    Style::Label(Style::MakeRect("More", ribbon, glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f),
                                 glm::vec2(0.0f, -190.0f), glm::vec2(kBanner.x, 90.0f)),
                 "THE OTHERS ARE FREE TOO", Style::kFontBody, Style::kSelected);

    Style::Label(Style::Centered("Hint", root, glm::vec2(0.0f, kCardsY + 310.0f), glm::vec2(900.0f, 90.0f)),
                 "ONE OF THEM IS AN ITEM!", Style::kFontBody, Style::kSelected);

    std::array<Platform::Ref<BonusCard>, 3> cards;
    // The position in this array equals the card's own index and the number in its button names.
    for (int i = 0; i < 3; ++i) cards[size_t(i)] = Card(root, i);

    // The zoom: a veil over the cards that takes their touches, the card over it, its buttons.
    Image* veil = Style::Veil(root, kZoomVeil);
    veil->gameObject()->name("ZoomVeil");
    Image* zoomRays = Style::Icon(Style::Centered("Rays", veil->transform(), glm::vec2(0.0f, kZoomY), glm::vec2(1300.0f)), "white",
                                  Color(1.0f, 0.85f, 0.35f, 0.5f));
    zoomRays->sprite(RewardEffects::SunRays());
    RectTransform* zoomed = Style::Centered("ZoomedCard", root, glm::vec2(0.0f, kZoomY), kCard);
    zoomed->localScale(glm::vec3(kZoomScale));
    RectTransform* zoomButtons = Style::Centered("ZoomButtons", root, glm::vec2(0.0f, kGetY), kGet);
    // The group sits on the rectangle that holds both GET and auto-equip, so the two fade and take
    // touches together.
    auto* zoomGroup = zoomButtons->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
    UI::PushButton* get = BuildPushButton(zoomButtons, Style::Button(ButtonNames::kGetCard, "GET", Style::Tone::Green, "", kGet),
                                          [](UI::PushButton& b) {
        b.m_isShining = true;
        b.m_isBouncing = true;
    });
    GameObject* tick = nullptr;
    // This slot is a child of the zoom buttons, so its screen position is turned into a local one:
    // -740 - (-560) = -180.
    UI::PushButton* equip =
        BuildAutoEquipButton(Style::Centered("AutoEquip", zoomButtons, glm::vec2(0.0f, kEquipY - kGetY), kEquip), &tick);

    UI::PushButton* next =
        BuildPushButton(Style::Centered("ContinueSlot", root, glm::vec2(0.0f, kContinueY), kContinue),
                        Style::Button(ButtonNames::kContinue, "CONTINUE", Style::Tone::Blue, "", kContinue, Style::kFontBody));

    RectTransform* burstAt = Style::Centered("BurstAt", root, glm::vec2(0.0f, kZoomY), glm::vec2(10.0f));
    // Same order as the card's faces: item, small sum, big sum. Keep the two lists aligned so that
    // one index can serve both.
    panel->m_revealPSArray = {RewardEffects::SparkBurst(burstAt, "ItemBurst", 80, 1200.0f, 44.0f, Style::kSelected),
                              RewardEffects::SparkBurst(burstAt, "SmallBurst", 40, 800.0f, 34.0f, Style::kGem),
                              RewardEffects::SparkBurst(burstAt, "BigBurst", 70, 1100.0f, 40.0f, Style::kCoin)};
    Platform::ParticleSystem* claim = RewardEffects::SparkBurst(burstAt, "ClaimBurst", 60, 1000.0f, 40.0f, Style::kCoin);
    // The confetti is placed 900 below the zoomed card, at 180 - 900 = -720 on the screen, and
    // then moved under the claim burst with its place kept, so the two form one effect.
    RewardEffects::Confetti(Style::Centered("ConfettiAt", burstAt, glm::vec2(0.0f, -900.0f), glm::vec2(10.0f)), "Confetti",
                            60, 1800.0f)
        ->transform()
        ->SetParent(claim->transform(), true);

    panel->m_bannerMaskRectTfm = mask;
    panel->m_bonusCardArray = cards;
    panel->m_zoomedCardParent = zoomed;
    panel->m_zoomModal = veil;
    panel->m_claimPS = claim;
    panel->m_zoomBtnCanvasGroup = zoomGroup;
    panel->m_zoomBtnContainerRect = zoomButtons;
    panel->m_autoEquipBtn = equip;
    panel->m_autoEquipTickGO = tick;
    panel->m_getBtn = get;
    panel->m_continueBtn = next;
    // BuildPushButton puts its single label first in the list, so front() is valid here. It would
    // not be for a button from BuildPlainPushButton, which sets no labels.
    panel->m_continueBtnText = next->m_texts.front().get();
    // Called once the panel's references are set; add new assignments above it.
    PanelTemplate::FinishPanel(panel);
    return panel;
}

} // namespace Brindo
