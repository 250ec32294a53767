/*
 * Builds the two-step rating prompt: a framed popup with five stars on its header, a first
 * question and a second one, each with its own pair of buttons. The object tree comes first, under
 * a root that is switched off. The popup component is then added and handed the pieces by pointer,
 * and the adapter after it gets a pointer to the popup. Switching the root on comes last, since
 * its components wake at that moment and need their members set.
 */
#include "scenes/ui/RatingPopupTemplate.h"

#include <string>

#include "app/ButtonNames.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/PopupTemplates.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/RatingPopup.h"
#include "ui/framework/RatingPopupAlertAdapter.h"
#include "ui/framework/UIStyle.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::ParticleSystem;
using Platform::UI::RectTransform;
namespace Style = UI::Style;

constexpr glm::vec2 kWindow{900.0f, 800.0f};
constexpr int kStarCount = 5;
constexpr float kStarSide = 104.0f;
constexpr float kStarSpacing = 18.0f;
constexpr glm::vec2 kStepButton{380.0f, 140.0f};
constexpr int kStepFont = 48;
constexpr float kStepButtonSpacing = 40.0f;
constexpr float kHeadingHeight = 110.0f;
constexpr float kHeadingInset = 30.0f;
constexpr float kButtonRowDrop = -0.5f * Style::kPopupButtonRow;  // centre of the frame's button row

// Sparkles rising from the row of stars, for as long as they play.
ParticleSystem* Sparkles(RectTransform* parent) {
    GameObject* go = GameObject::Create<RectTransform>("LikeSparkles", parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = true;
    // The emitter hangs under a root that is still switched off, so this takes effect once the
    // root wakes, not here.
    ps->main.playOnAwake = true;
    ps->main.startLifetime = {0.8f, 1.4f};
    ps->main.startSpeed = {30.0f, 90.0f};
    ps->main.startSize = {10.0f, 24.0f};
    ps->main.startColor = Style::kSelected;
    ps->main.maxParticles = 60;
    ps->emission.rateOverTime = 24.0f;
    ps->shape.type = Platform::ParticleShapeType::Edge;  // from the row of stars, upward
    // Close to half the width of the star row: five stars of 104 and four gaps of 18 make 592,
    // half of which is 296.
    ps->shape.radius = 290.0f;
    ps->colorOverLifetime.enabled = true;
    // Alpha starts at 0, is full at 30% of a sparkle's life and is back to 0 at its end, so
    // sparkles neither appear nor vanish with a jump.
    ps->colorOverLifetime.gradient = Platform::Gradient({{Color::white, 0.0f}, {Style::kSelected, 0.5f}, {Style::kCoin, 1.0f}},
                                                        {{0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 1.0f}});
    ps->Reserve();  // built with a hidden popup
    return ps;
}

UI::PushButton* StepButton(RectTransform* row, std::string_view name, const std::string& text, Style::Tone tone,
                           const std::string& icon, float x) {
    UI::PushButton* button = BuildPushButton(row, Style::Button(name, text, tone, icon, kStepButton, kStepFont));
    button->rectTransform()->anchoredPosition(glm::vec2(x, 0.0f));
    return button;
}

// What one step hands back to Build: the object that holds the whole step, so it can be shown or
// hidden as one, and its two answers.
struct Step {
    GameObject* layout;
    UI::PushButton* no;
    UI::PushButton* yes;
};

// A heading and a message in the frame's body, and two buttons in its button row.
Step BuildStep(const Style::PopupFrame& frame, const std::string& name, const std::string& heading,
               const std::string& message, std::string_view noName, const std::string& noText,
               std::string_view yesName, const std::string& yesText, const std::string& yesIcon) {
    // Both steps stretch over the same body and so lie on top of each other; they are meant to be
    // shown one at a time.
    RectTransform* layout = Style::Stretched(name, frame.body);
    RectTransform* title = Style::MakeRect("Heading", layout, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                           glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -20.0f),
                                           glm::vec2(-2.0f * kHeadingInset, kHeadingHeight));
    // On the light body a white fill would vanish: the header's blue, outlined.
    const Style::ToneColors& blue = Style::ColorsOf(Style::Tone::Blue);
    // Best fit lets a long heading shrink from kFontHeading down to kFontBody, so it stays inside
    // its rectangle, which keeps 30 units clear on each side.
    Platform::UI::Text* headingText = Style::Label(title, heading, Style::kFontHeading, blue.face, blue.outline);
    headingText->resizeTextForBestFit(true);
    headingText->resizeTextMinSize(Style::kFontBody);
    headingText->resizeTextMaxSize(Style::kFontHeading);
    RectTransform* text = Style::Stretched("Message", layout);
    // The heading hangs 20 below the top and is 110 high, so it ends at 130; the message starts at
    // 140.
    text->offsetMax(glm::vec2(0.0f, -(kHeadingHeight + 30.0f)));
    Style::BodyText(text, message);

    // Anchored to the bottom of the body with a negative offset, so the buttons lie below the
    // body, in the frame's own button row. The width is 2 * 380 + 40 = 800, inside the 900 of the
    // window.
    RectTransform* row = Style::MakeRect("Buttons", layout, glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f), glm::vec2(0.5f),
                                         glm::vec2(0.0f, kButtonRowDrop), glm::vec2(2.0f * kStepButton.x + kStepButtonSpacing, kStepButton.y));
    // Half a button plus half the gap, 210: the buttons span -400 to -20 and 20 to 400 around the
    // row's centre.
    const float offset = 0.5f * (kStepButton.x + kStepButtonSpacing);
    UI::PushButton* no = StepButton(row, noName, noText, Style::Tone::Grey, "", -offset);
    UI::PushButton* yes = StepButton(row, yesName, yesText, Style::Tone::Green, yesIcon, offset);
    return {layout->gameObject(), no, yes};
}

} // namespace

UI::RatingPopup* RatingPopupTemplate::Build(Platform::Transform* parent) {
    GameObject* root = PopupParts::Root(parent, "RatingPopup");
    Style::PopupFrameSpec frameDesign;
    frameDesign.size = kWindow;
    frameDesign.header = Style::Tone::Blue;
    const Style::PopupFrame frame = Style::BuildPopupFrame(*root, frameDesign);

    // The stars stand on the header in place of a title.
    RectTransform* header = RectTransform::From(frame.title->transform()->parent());
    // Made before the stars, so it is the earlier sibling and the stars are drawn over the
    // sparkles.
    ParticleSystem* sparkles = Sparkles(header);
    RectTransform* stars = Style::Stretched("Stars", header);
    const float step = kStarSide + kStarSpacing;
    for (int i = 0; i < kStarCount; ++i) {
        // Centres the row on the header: with a step of 122 the stars stand at -244, -122, 0, 122
        // and 244.
        const float x = (float(i) - 0.5f * float(kStarCount - 1)) * step;
        Style::Icon(Style::Centered("Star" + std::to_string(i), stars, glm::vec2(x, 0.0f), glm::vec2(kStarSide)), "star");
    }

    const Step like = BuildStep(frame, "LikeStep", "ENJOYING SWITCHBACK?", "Your answer helps us make the next roads even better.",
                                ButtonNames::kLikeNo, "NOT REALLY", ButtonNames::kLikeYes, "YES!", "");
    const Step rate = BuildStep(frame, "RateStep", "RATE US!",
                                "Thank you! Five stars keep the new roads coming.",
                                ButtonNames::kRateLater, "LATER", ButtonNames::kRate, "RATE", "star");

    auto* popup = root->AddComponent<UI::RatingPopup>();
    popup->m_likeLayout = like.layout;
    popup->m_rateLayout = rate.layout;
    popup->m_noLikeButton = like.no;
    popup->m_yesLikeButton = like.yes;
    popup->m_noRateButton = rate.no;
    popup->m_yesRateButton = rate.yes;
    popup->m_likeParticles = sparkles;
    // This object holds the five stars and nothing else; the sparkles are its sibling, not its
    // child.
    popup->m_topLayout = stars;
    PopupParts::Finish(*popup, frame);
    root->AddComponent<UI::RatingPopupAlertAdapter>()->m_popup = popup;
    // Must stay after the last member is set, the adapter's pointer included.
    root->SetActive(true);
    return popup;
}

} // namespace Brindo
