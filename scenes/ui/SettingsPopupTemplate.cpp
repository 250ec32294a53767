/*
 * Builds the settings popup: a caption and a name button with in-place editing, then three
 * switches stacked down the body of a framed window. A running offset places the rows from the
 * top, and each helper returns the button with the label and icon the popup has to change later.
 * The popup component is added while the root is switched off, receives its pieces and both icons
 * of each switch, and wakes when the root is switched on at the end.
 */
#include "scenes/ui/SettingsPopupTemplate.h"

#include <string>

#include "app/ButtonNames.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ui/ButtonTemplate.h"
#include "scenes/ui/PopupTemplates.h"
#include "ui/framework/GameIcons.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIStyle.h"
#include "ui/menus/SettingsPopup.h"

namespace Brindo {
namespace {

using Platform::GameObject;
using Platform::UI::RectTransform;
namespace Style = UI::Style;
using Scene::MainScene::UI::SettingsPopup;

// The rows take 814 units of the height: 70 for the caption and its gap, 222 for the name and its
// double gap, twice 186 for a switch with its gap, and 150 for the last switch. Another row needs
// a taller window.
constexpr glm::vec2 kWindow{900.0f, 1070.0f};
constexpr glm::vec2 kRowSize{720.0f, 150.0f};
constexpr float kCaptionHeight = 60.0f;
constexpr float kRowGap = 36.0f;
constexpr float kPencilSide = 72.0f;
constexpr float kNameMargin = 135.0f;  // on each side of the name: room for the pencil

// A rectangle of `size` whose top lies `top` below the top of `parent`, centred across it.
RectTransform* Row(const std::string& name, RectTransform* parent, float top, glm::vec2 size) {
    // Anchor and pivot are both the top centre, so `top` counts downwards as a positive number and
    // is negated here.
    return Style::MakeRect(name, parent, glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f),
                           glm::vec2(0.0f, -top), size);
}

// A switch's button with the label and icon inside it, which the popup needs to show the on or off
// state.
struct Switch {
    UI::PushButton* button;
    Platform::UI::Text* text;
    Platform::UI::Image* image;
};

Switch BuildSwitch(RectTransform* body, std::string_view name, const std::string& text, const std::string& icon,
                   float top) {
    UI::PushButton* button = BuildPushButton(Row(std::string(name) + "Row", body, top, kRowSize),
                                             Style::Button(name, text, Style::Tone::Blue, icon, kRowSize, Style::kFontBody));
    // The label and icon are taken from the front of the button's lists without a check, so the
    // button must have been built with one of each.
    return {button, button->m_texts.front().get(), button->m_icons.front().get()};
}

// The name on a purple face, a pencil at its right; the field writes into the button's label.
UI::PushButton* NameButton(RectTransform* body, float top, Platform::UI::InputField** field) {
    UI::PushButton* button =
        BuildPushButton(Row("NameRow", body, top, kRowSize), Style::Button(ButtonNames::kName, "PLAYER", Style::Tone::Purple, "", kRowSize));
    Platform::UI::Text* label = button->m_texts.front().get();
    label->fontSize(Style::kFontButton);
    // Twelve wide capitals shrink to stay clear of the pencil.
    label->resizeTextForBestFit(true);
    // The text shrinks between these two sizes to fit the preferred width set below, 720 - 2 * 135
    // = 450.
    label->resizeTextMinSize(Style::kFontSmall);
    label->resizeTextMaxSize(Style::kFontButton);
    label->gameObject()->AddComponent<Platform::UI::LayoutElement>()->preferredWidth(kRowSize.x - 2.0f * kNameMargin);
    // Sits in the button's animated part, so it moves with the face. Its right side is 0.35 * 150
    // = 52.5 from the edge and it is 72 wide, so it reaches 124.5 inwards, within the margin of
    // 135 kept free of the name.
    RectTransform* pencil = Style::MakeRect("Pencil", button->m_animationTransform.get(), glm::vec2(1.0f, 0.5f),
                                            glm::vec2(1.0f, 0.5f), glm::vec2(1.0f, 0.5f),
                                            glm::vec2(-0.35f * kRowSize.y, 0.5f * Style::kEdgeHeight), glm::vec2(kPencilSide));
    Style::Icon(pencil, "pencil", Platform::Color(1.0f, 1.0f, 1.0f, 0.85f));

    // The field has no graphic of its own: presses go to the button, which starts the edit.
    RectTransform* area = Style::Stretched("NameField", button->m_animationTransform.get());
    *field = area->gameObject()->AddComponent<Platform::UI::InputField>();
    (*field)->textComponent(label);
    (*field)->caretWidth(6.0f);
    return button;
}

} // namespace

SettingsPopup* SettingsPopupTemplate::Build(Platform::Transform* parent) {
    GameObject* root = PopupParts::Root(parent, "SettingsPopup");
    Style::PopupFrameSpec frameDesign;
    frameDesign.title = "SETTINGS";
    frameDesign.size = kWindow;
    frameDesign.header = Style::Tone::Blue;
    const Style::PopupFrame frame = Style::BuildPopupFrame(*root, frameDesign);
    RectTransform* body = frame.body;
    body->offsetMin(glm::vec2(body->offsetMin().x, Style::kPopupPadding));  // no row of buttons at the bottom

    RectTransform* caption = Row("NameCaption", body, 0.0f, glm::vec2(kRowSize.x, kCaptionHeight));
    Style::BodyText(caption, "YOUR NAME", Style::kFontSmall);
    // Top of the next row, moved on after each one: 70 for the name, then 292, 478 and 664 for the
    // switches.
    float top = kCaptionHeight + 10.0f;
    // Filled in by NameButton, which returns the button and passes the field out through this
    // pointer.
    Platform::UI::InputField* field = nullptr;
    UI::PushButton* name = NameButton(body, top, &field);
    // A double gap, 72 instead of 36, sets the name apart from the switches.
    top += kRowSize.y + 2.0f * kRowGap;
    // The three switches are built showing "on", with the matching icon; the popup holds the
    // sprites of both states to change them.
    const Switch vibration = BuildSwitch(body, ButtonNames::kVibration, "VIBRATIONS: ON", "vibration_on", top);
    top += kRowSize.y + kRowGap;
    const Switch music = BuildSwitch(body, ButtonNames::kMusic, "MUSIC: ON", "music_on", top);
    top += kRowSize.y + kRowGap;
    const Switch sound = BuildSwitch(body, ButtonNames::kSound, "SOUND: ON", "sound_on", top);
    UI::PushButton* close = PopupParts::CloseButton(frame);

    // Added while the root is still off, so the popup does not wake before the members below are
    // set.
    auto* popup = root->AddComponent<SettingsPopup>();
    popup->m_closeButton = close;
    popup->m_inputNameBtn = name;
    popup->m_inputNameField = field;
    popup->m_nameColorOnEdit = Style::kSelected;
    popup->m_vibrationBtn = vibration.button;
    popup->m_vibrationText = vibration.text;
    popup->m_vibrationImg = vibration.image;
    popup->m_vibrationON = UI::GameIcons::Sprite("vibration_on");
    popup->m_vibrationOFF = UI::GameIcons::Sprite("vibration_off");
    popup->m_musicBtn = music.button;
    popup->m_musicText = music.text;
    popup->m_musicImg = music.image;
    popup->m_musicON = UI::GameIcons::Sprite("music_on");
    popup->m_musicOFF = UI::GameIcons::Sprite("music_off");
    popup->m_soundBtn = sound.button;
    popup->m_soundText = sound.text;
    popup->m_soundImg = sound.image;
    popup->m_soundON = UI::GameIcons::Sprite("sound_on");
    popup->m_soundOFF = UI::GameIcons::Sprite("sound_off");
    // Needs the finished popup and its frame; the root is switched on only after it.
    PopupParts::Finish(*popup, frame);
    root->SetActive(true);
    return popup;
}

} // namespace Brindo
