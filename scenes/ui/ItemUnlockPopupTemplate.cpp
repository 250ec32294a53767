/*
 * Builds the gift popup's object tree and wires it into an ItemUnlockPopup component. The root
 * stays inactive while the frame, gift, coins and buttons are made and the component's members are
 * filled; only then is it activated and returned. Alternatives are all built up front, namely two
 * titles, an item icon or coins, and two claim buttons, and the component receives references to
 * each so that it can choose between them. Nothing is kept between calls, so every call makes a
 * separate popup.
 */
#include "scenes/ui/ItemUnlockPopupTemplate.h"

#include <string>

#include "app/ButtonNames.h"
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
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/rewards/ItemUnlockPopup.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::ParticleSystem;
using Platform::UI::Image;
using Platform::UI::RectTransform;
namespace Style = UI::Style;
using Scene::MainScene::UI::ItemUnlockPopup;

constexpr glm::vec2 kWindow{900.0f, 1180.0f};
constexpr float kGiftY = 70.0f;              // centre of the gift in the body
constexpr float kRaysSide = 640.0f;
constexpr float kIconSide = 380.0f;
// Taken off each edge of the 380 gift, it leaves 300 for the icon, the same side as the coin, so
// both kinds of gift look equally large.
constexpr float kIconInset = 40.0f;  // the icon within its disc
constexpr float kCoinSide = 300.0f;
constexpr glm::vec2 kAmountSize{440.0f, 130.0f};
constexpr float kAmountY = -150.0f;          // below the coin
constexpr glm::vec2 kEquipSize{480.0f, 110.0f};
constexpr float kEquipY = -300.0f;
constexpr glm::vec2 kClaimSize{560.0f, 160.0f};
constexpr float kShowDuration = 0.45f;
constexpr float kHideDuration = 0.25f;
constexpr Color kRays{1.0f, 0.80f, 0.22f, 0.85f};

// Adds a title next to the frame's own, under the same parent and stretched over it, so the two
// overlap and only one should be active at a time. Best fit lets the text shrink from kFontTitle
// to kFontBody when the header is too narrow for it. The outline takes the purple tone that Build
// also gives the header.
GameObject* HeaderTitle(const Style::PopupFrame& frame, const std::string& name, const std::string& text) {
    RectTransform* rt = Style::Stretched(name, frame.title->transform()->parent());
    Platform::UI::Text* title = Style::Label(rt, text, Style::kFontTitle, Style::kLabel, Style::ColorsOf(Style::Tone::Purple).outline);
    title->resizeTextForBestFit(true);
    title->resizeTextMinSize(Style::kFontBody);
    title->resizeTextMaxSize(Style::kFontTitle);
    return rt->gameObject();
}

} // namespace

ItemUnlockPopup* ItemUnlockPopupTemplate::Build(Platform::Transform* parent) {
    GameObject* root = GameObject::Create<RectTransform>("ItemUnlockPopup", parent);
    root->SetActive(false);  // wakes once its members are set
    Style::PopupFrameSpec design;
    design.title = "DAILY GIFT";
    design.size = kWindow;
    design.header = Style::Tone::Purple;
    const Style::PopupFrame frame = Style::BuildPopupFrame(*root, design);
    GameObject* oneTimeTitle = frame.title->gameObject();
    GameObject* classicTitle = HeaderTitle(frame, "ClassicTitle", "NEW ITEM!");

    RectTransform* gift = Style::Centered("Gift", frame.body, glm::vec2(0.0f, kGiftY), glm::vec2(kIconSide));
    // The plain "white" sprite is replaced on the next line by the rays; the kRays tint stays on
    // the image.
    Image* rays = Style::Icon(Style::Centered("Rays", gift, glm::vec2(0.0f), glm::vec2(kRaysSide)), "white", kRays);
    rays->sprite(RewardEffects::SunRays());
    Style::Icon(Style::Centered("Glow", gift, glm::vec2(0.0f), glm::vec2(kIconSide * 1.1f)), "glow", Color(1, 1, 1, 0.8f));
    Image* disc = Style::ItemDisc(Style::Stretched("ItemDisc", gift));
    RectTransform* iconRect = Style::Stretched("Icon", gift, kIconInset);
    Image* icon = Style::Icon(iconRect, "star");

    // The coins share the gift's centre but have their own container, so they can be swapped with
    // the icon and disc, which the popup also holds. The rays and glow hang under the gift and can
    // stay behind either.
    RectTransform* coins = Style::Centered("Coins", frame.body, glm::vec2(0.0f, kGiftY), glm::vec2(kCoinSide));
    Style::Icon(Style::Stretched("Coin", coins), "coin");
    CounterOptions amount;
    amount.name = "Amount";
    amount.size = kAmountSize;
    UI::CurrencyCounter* counter = BuildCurrencyCounter(coins, amount, [](UI::CurrencyCounter& c) { c.m_useFade = false; });
    // Works out at -150 - 150 + 20 = -280: half the coin's side brings it to the coin's lower
    // edge, and the rest drops it further, clear of the picture.
    counter->m_rectTransformParent->anchoredPosition(glm::vec2(0.0f, kAmountY - 0.5f * kCoinSide + 20.0f));

    // Filled in by BuildAutoEquipButton through the pointer, then handed to the popup as the mark
    // to switch on and off.
    GameObject* tick = nullptr;
    RectTransform* equipSlot = Style::Centered("AutoEquip", frame.body, glm::vec2(0.0f, kEquipY), kEquipSize);
    UI::PushButton* equip = BuildAutoEquipButton(equipSlot, &tick);
    // Both claim buttons read "CLAIM" and differ by name, tone and video icon. Side by side they
    // would need 1120 of width against the window's 900, so the row suits one at a time.
    UI::PushButton* claim = BuildPushButton(frame.buttonRow, Style::Button(ButtonNames::kClaim, "CLAIM", Style::Tone::Green, "", kClaimSize),
                                            [](UI::PushButton& b) { b.m_isShining = true; });
    UI::PushButton* vip = BuildPushButton(frame.buttonRow, Style::Button(ButtonNames::kClaimVIP, "CLAIM", Style::Tone::Yellow, "video", kClaimSize),
                                          [](UI::PushButton& b) {
                                              b.AdButton(true);
                                              b.m_isShining = true;
                                          });

    ParticleSystem* open = RewardEffects::SparkBurst(gift, "OpenSparkles", 40, 700.0f, 34.0f, Style::kSelected);
    ParticleSystem* claimed = RewardEffects::SparkBurst(gift, "ClaimBurst", 60, 1000.0f, 44.0f, Style::kSelected);

    auto* popup = root->AddComponent<ItemUnlockPopup>();
    popup->m_modalImg = frame.veil;
    popup->m_mainContainerRectTfm = frame.window;
    // Runs over a time of 0 to 1: a steep start, a peak of 1.08 at 0.65, then back to exactly 1,
    // so the window ends at its true size.
    popup->m_showCurve = Platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.2f}, {0.65f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    popup->m_openPS = open;
    popup->m_classicTitleGO = classicTitle;
    popup->m_oneTimeOfferTitleGO = oneTimeTitle;
    popup->m_icon = icon;
    popup->m_iconBackdropGO = disc->gameObject();
    popup->m_softCurrencyContainer = coins->gameObject();
    popup->m_softCounter = counter;
    popup->m_claimPS = claimed;
    popup->m_autoEquipBtn = equip;
    popup->m_tickAutoEquipGO = tick;
    popup->m_simpleClaimBtn = claim;
    popup->m_claimVIPBtn = vip;
    popup->m_showDuration = kShowDuration;
    popup->m_hideDuration = kHideDuration;
    popup->m_blockClickGO = PanelTemplate::ClickBlocker(frame.root);
    // Must stay after the last assignment, or the popup would wake with members still unset.
    root->SetActive(true);
    return popup;
}

} // namespace Brindo
