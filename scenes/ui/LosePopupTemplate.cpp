/*
 * Builds the level-failed popup and the animator controller that shows, idles and hides it. The
 * clips address objects by their path from the root, so the names given while building the tree
 * are part of the animation's contract. The controller drives the fade, the window's scale and the
 * icon, while the buttons ride in a container with its own move component. All four main buttons
 * are made in one slot, and the LosePopup component gets each of them along with the flag that
 * prefers revive or retry.
 */
#include "scenes/ui/LosePopupTemplate.h"

#include <string>

#include "app/ButtonNames.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/PanelTemplate.h"
#include "scenes/ui/RewardEffects.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/rewards/LosePopup.h"

namespace Brindo {
namespace {

using Platform::AnimationClip;
using Platform::Color;
using Platform::GameObject;
using Platform::UI::RectTransform;
namespace Style = UI::Style;
using Scene::MainScene::UI::LosePopup;

constexpr glm::vec2 kWindow{900.0f, 1120.0f};
constexpr float kIconY = 150.0f;     // in the window's body, from its centre
constexpr float kIconSide = 300.0f;
constexpr float kHeadlineY = -60.0f;
constexpr float kChanceY = -250.0f;  // from the window's centre
constexpr glm::vec2 kChance{640.0f, 170.0f};
// The button spans -390 to -500, which leaves 55 below the main button's lower edge at -335 and 60
// above the window's edge at -560.
constexpr float kNoThanksY = -445.0f;
constexpr glm::vec2 kNoThanks{420.0f, 110.0f};
constexpr float kShowDuration = 0.4f;
constexpr float kHideDuration = 0.25f;

// Makes the four clips and joins them into one controller. Neighbouring clips meet at the same
// values, so nothing jumps between them: hidden and the start of show both have alpha 0 and scale
// 0.6, and show ends at alpha 1 and scale 1, where shown and hide begin. An empty path means the
// root itself.
Platform::AnimatorControllerPtr Controller() {
    using V = glm::vec3;
    const V one(1.0f);
    auto hidden = AnimationClip::Create("LoseHidden", 0.1f);
    hidden->Float("", RewardEffects::kAlpha, {{0.0f, 0.0f}}).Scale("Window", {{0.0f, V(0.6f)}});
    auto show = AnimationClip::Create("LoseShow", kShowDuration);
    // The last scale and rotation keys are written as 0.4, equal to kShowDuration, so a change to
    // that constant needs these keys moved too. The fade is over at 0.2, before the window peaks
    // at 1.06, so the overshoot is seen at full opacity.
    show->Float("", RewardEffects::kAlpha, {{0.0f, 0.0f}, {0.2f, 1.0f}})
        .Scale("Window", {{0.0f, V(0.6f)}, {0.25f, V(1.06f)}, {0.4f, one}}, Platform::KeyInterpolation::Smooth)
        .Rotation("Window/Body/Content/Icon", {{0.0f, V(0.0f)}, {0.1f, V(0, 0, 14)}, {0.2f, V(0, 0, -12)},
                                               {0.3f, V(0, 0, 8)}, {0.4f, V(0.0f)}});
    // Loops for as long as the popup stays up; the icon swells by 7% at 1.2 and is back at 1 by
    // 2.4, so the repeat has no visible seam.
    auto shown = AnimationClip::Create("LoseShown", 2.4f, true);
    shown->Float("", RewardEffects::kAlpha, {{0.0f, 1.0f}})
        .Scale("Window", {{0.0f, one}})
        .Scale("Window/Body/Content/Icon", {{0.0f, one}, {1.2f, V(1.07f)}, {2.4f, one}}, Platform::KeyInterpolation::Smooth);
    auto hide = AnimationClip::Create("LoseHide", kHideDuration);
    hide->Float("", RewardEffects::kAlpha, {{0.0f, 1.0f}, {kHideDuration, 0.0f}})
        .Scale("Window", {{0.0f, one}, {kHideDuration, V(0.7f)}});
    // Created on the first call and shared by every popup built afterwards.
    static const Platform::AnimatorControllerPtr controller =
        RewardEffects::ShowHideController("LosePopup", hidden, show, shown, hide);
    return controller;
}

// Makes one main button at the slot's size. They all shine, but only those with `offer` set bounce
// and are marked as ad buttons; "TRY AGAIN" passes false.
UI::PushButton* Chance(RectTransform* parent, std::string_view name, const std::string& text, Style::Tone tone,
                       const std::string& icon, bool offer) {
    return BuildPushButton(parent, Style::Button(name, text, tone, icon, kChance), [offer](UI::PushButton& b) {
        b.m_isShining = true;
        b.m_isBouncing = offer;
        if (offer) b.AdButton(true);
    });
}

} // namespace

LosePopup* LosePopupTemplate::Build(Platform::Transform* parent) {
    // Comes before the controller is made, since its clips animate this alpha property.
    RewardEffects::RegisterAnimatedAlpha();
    GameObject* root = GameObject::Create<RectTransform>("LosePopup", parent);
    root->SetActive(false);  // wakes once its members are set
    Style::PopupFrameSpec design;
    design.title = "LEVEL FAILED";
    design.size = kWindow;
    design.header = Style::Tone::Red;
    const Style::PopupFrame frame = Style::BuildPopupFrame(*root, design);

    // The name "Icon" is the last step of the path used by the clips, so renaming it would stop
    // the wobble and the pulse. The glow and star are its children and move with it.
    RectTransform* icon = Style::Centered("Icon", frame.body, glm::vec2(0.0f, kIconY), glm::vec2(kIconSide));
    Style::Icon(Style::Centered("Glow", icon, glm::vec2(0.0f), glm::vec2(kIconSide * 1.3f)), "glow",
                Color(1.0f, 0.45f, 0.35f, 0.5f));
    Style::Icon(Style::Stretched("Star", icon), "star_broken");
    RectTransform* headline = Style::Centered("Headline", frame.body, glm::vec2(0.0f, kHeadlineY), glm::vec2(780.0f, 110.0f));
    Style::Label(headline, "SO CLOSE!", Style::kFontTitle, Style::kLabel, Style::ColorsOf(Style::Tone::Red).outline);

    // Parented to the window rather than its body, so the buttons are placed from the window's
    // centre; they still inherit the window's scale from the animator.
    UI::MoveAndFadeRectTransform* buttons =
        PanelTemplate::MovingPart(frame.window, "Choices", glm::vec2(0.0f, -120.0f), kShowDuration);
    buttons->m_easeType = Platform::EaseType::OutBack;
    // One slot for all four buttons, which lie exactly on top of each other, so just one should be
    // visible at a time.
    RectTransform* chance = Style::Centered("Chance", buttons->m_rectTfm.get(), glm::vec2(0.0f, kChanceY), kChance);
    UI::PushButton* revive = Chance(chance, ButtonNames::kRevive, "REVIVE", Style::Tone::Yellow, "video", true);
    UI::PushButton* retry = Chance(chance, ButtonNames::kRetry, "RETRY", Style::Tone::Yellow, "video", true);
    UI::PushButton* skip = Chance(chance, ButtonNames::kSkip, "SKIP LEVEL", Style::Tone::Blue, "video", true);
    UI::PushButton* next = Chance(chance, ButtonNames::kTryAgain, "TRY AGAIN", Style::Tone::Green, "", false);
    RectTransform* declineSlot =
        Style::Centered("NoThanksSlot", buttons->m_rectTfm.get(), glm::vec2(0.0f, kNoThanksY), kNoThanks);
    UI::PushButton* decline = BuildPushButton(
        declineSlot, Style::Button(ButtonNames::kLoseNoThanks, "NO THANKS", Style::Tone::Grey, "", kNoThanks, Style::kFontBody));

    auto* popup = root->AddComponent<LosePopup>();
    popup->m_animator = root->AddComponent<Platform::Animator>(Controller());
    popup->m_btnContainerMove = buttons;
    // Any offer other than Retry selects revive. The choice is read once here, so changing s_offer
    // later affects only popups built after that.
    popup->m_useReviveNotRetry = s_offer != Offer::Retry;
    popup->m_reviveVIPBtn = revive;
    popup->m_retryVIPBtn = retry;
    popup->m_skipVIPBtn = skip;
    popup->m_noThanksBtn = decline;
    popup->m_nextBtn = next;
    popup->m_showDuration = kShowDuration;
    popup->m_hideDuration = kHideDuration;
    popup->m_blockClickGO = PanelTemplate::ClickBlocker(frame.root);
    root->SetActive(true);
    return popup;
}

} // namespace Brindo
