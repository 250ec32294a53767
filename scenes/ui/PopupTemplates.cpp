/*
 * Builds three popups: a message with "OK", a question with "Yes" and "No", and a waiting card.
 * The first two follow one path: a root that is switched off, a frame from the style, buttons in
 * the frame's row, the popup component with its fields, then PopupParts::Finish and the switch on.
 * The waiting card lays out its own veil and card and is returned still off.
 */
#include "scenes/ui/PopupTemplates.h"

#include "app/ButtonNames.h"
#include "platform/core/GameObject.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InvisibleGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ui/ButtonTemplate.h"
#include "ui/framework/InformationPopup.h"
#include "ui/framework/LeaveGamePopup.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"

namespace Brindo {
namespace {

using Platform::GameObject;
using Platform::UI::RectTransform;
namespace Style = UI::Style;

constexpr const char* kCloseIcon = "close";
constexpr const char* kArcSprite = "ring";
constexpr glm::vec2 kInformationSize{860.0f, 720.0f};
constexpr glm::vec2 kLeaveSize{860.0f, 660.0f};
constexpr glm::vec2 kConfirmButton{330.0f, 140.0f};
constexpr float kConfirmSpacing = 40.0f;
constexpr glm::vec2 kProcessingCard{600.0f, 420.0f};
constexpr float kArcSide = 150.0f;
constexpr float kArcFill = 0.7f;

// The position is set once the button exists; `x` shifts it along the row, so 0 leaves it in place
// and a pair takes opposite values.
UI::PushButton* RowButton(RectTransform* row, const std::string& name, const std::string& text, Style::Tone tone,
                          float x) {
    Style::ButtonSpec design;
    design.name = name;
    design.size = kConfirmButton;
    design.tone = tone;
    design.text = text;
    UI::PushButton* button = BuildPushButton(row, design);
    button->rectTransform()->anchoredPosition(glm::vec2(x, 0.0f));
    return button;
}

} // namespace

namespace PopupParts {

// The caller adds the component and fills its fields while the root is off, then switches it on,
// so the popup does not wake half set.
GameObject* Root(Platform::Transform* parent, const std::string& name) {
    GameObject* root = GameObject::Create<RectTransform>(name, parent);
    root->SetActive(false);
    return root;
}

GameObject* Blocker(RectTransform* parent) {
    RectTransform* rt = Style::Stretched("BlockClick", parent);
    rt->gameObject()->AddComponent<Platform::UI::InvisibleGraphic>();
    return rt->gameObject();
}

// Not every popup calls this: the information popup closes with its "OK" instead.
UI::PushButton* CloseButton(const Style::PopupFrame& frame) {
    return BuildPushButton(frame.closeSlot,
                           Style::Button(ButtonNames::kClose, "", Style::Tone::Red, kCloseIcon, Style::kRoundButton));
}

// Call it after the popup's other children are made: the blocker is added here as the last child
// of the frame's root, and so covers what came before it.
void Finish(UI::AUIPopup& popup, const Style::PopupFrame& frame) {
    popup.m_window = frame.window;
    popup.m_fadeGroup = frame.group;
    popup.m_showDuration = Style::kPopupShowDuration;
    popup.m_hideDuration = Style::kPopupHideDuration;
    popup.m_blockClickGO = Blocker(frame.root);
}

} // namespace PopupParts

UI::InformationPopup* BuildInformationPopup(Platform::Transform* parent) {
    GameObject* root = PopupParts::Root(parent, "InformationPopup");
    Style::PopupFrameSpec frameDesign;
    frameDesign.size = kInformationSize;
    const Style::PopupFrame frame = Style::BuildPopupFrame(*root, frameDesign);
    Platform::UI::Text* message = Style::BodyText(Style::Stretched("Message", frame.body), "");
    // "OK" is its close button.
    UI::PushButton* ok = RowButton(frame.buttonRow, "OkButton", "OK", Style::Tone::Green, 0.0f);

    auto* popup = root->AddComponent<UI::InformationPopup>();
    // The title and the message are handed over because the frame is built with no words in it;
    // the popup has to be given them before it shows.
    popup->m_title = frame.title;
    popup->m_message = message;
    popup->m_closeButton = ok;
    PopupParts::Finish(*popup, frame);
    root->SetActive(true);
    return popup;
}

UI::LeaveGamePopup* BuildLeaveGamePopup(Platform::Transform* parent) {
    GameObject* root = PopupParts::Root(parent, "LeaveGamePopup");
    Style::PopupFrameSpec frameDesign;
    frameDesign.title = "Leave the game?";
    frameDesign.size = kLeaveSize;
    frameDesign.header = Style::Tone::Red;
    const Style::PopupFrame frame = Style::BuildPopupFrame(*root, frameDesign);
    Style::BodyText(Style::Stretched("Message", frame.body), "Your progress is saved. See you soon!");
    UI::PushButton* close = PopupParts::CloseButton(frame);
    // Half a button and half the gap, 0.5 * (330 + 40) = 185. The buttons then span 20 to 350 on
    // either side of the middle, 700 units in a window 860 wide.
    const float offset = 0.5f * (kConfirmButton.x + kConfirmSpacing);
    UI::PushButton* no = RowButton(frame.buttonRow, "NoButton", "No", Style::Tone::Green, -offset);
    UI::PushButton* yes = RowButton(frame.buttonRow, "YesButton", "Yes", Style::Tone::Red, offset);

    auto* popup = root->AddComponent<UI::LeaveGamePopup>();
    popup->m_closeButton = close;
    // The roles are tied here and not by the colours: "Yes" in red accepts leaving, "No" in green
    // declines it.
    popup->m_acceptButton = yes;
    popup->m_declineButton = no;
    PopupParts::Finish(*popup, frame);
    root->SetActive(true);
    return popup;
}

UI::ProcessingPopup* BuildProcessingPopup(Platform::Transform* parent) {
    GameObject* root = PopupParts::Root(parent, "ProcessingPopup");
    auto* rt = root->transformAs<RectTransform>();
    // There is no frame to size this root, so it is stretched here: anchors at opposite corners
    // and no extra size make it as large as its parent.
    rt->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rt->sizeDelta(glm::vec2(0.0f));
    Style::Veil(rt);

    RectTransform* card = Style::Centered("Card", rt, glm::vec2(0.0f), kProcessingCard);
    Style::SoftShadow(Style::Stretched("Shadow", card), Style::kRadiusLarge);
    Style::RoundedBox(card, Style::kInk, Style::kRadiusLarge);
    // The arc and the message are children of the root, not of the card, so they must be made
    // after it to be drawn on top. The arc spans -25 to 125 and the message -160 to -60, both
    // inside the card's 210 each way.
    RectTransform* indicator = Style::Centered("Indicator", rt, glm::vec2(0.0f, 50.0f), glm::vec2(kArcSide));
    Platform::UI::Image* arc = Style::Icon(indicator, kArcSprite, Style::kLabel);
    arc->type(Platform::UI::ImageType::Filled);
    arc->fillMethod(Platform::UI::FillMethod::Radial360);
    // Seven tenths of the ring are drawn, an arc of 252 degrees.
    arc->fillAmount(kArcFill);
    RectTransform* text = Style::Centered("Message", rt, glm::vec2(0.0f, -110.0f), glm::vec2(kProcessingCard.x, 100.0f));
    Platform::UI::Text* message = Style::Label(text, "", Style::kFontBody);

    auto* processing = root->AddComponent<UI::ProcessingPopup>();
    processing->m_message = message;
    processing->m_processIndicator = indicator->gameObject();
    return processing;  // off until the manager opens it
}

} // namespace Brindo
