/*
 * Connects the settings popup's controls to the game data. A switch handler changes the data,
 * saves it, then redraws from it, so the label follows what is stored. A name goes through three
 * steps: a tap clears the field, each change is put in capitals, and the end of the edit trims,
 * compares, stores and shows the result. OnEnable fills the field through that same last step.
 */
#include "ui/menus/SettingsPopup.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/menus/MainPanel.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

constexpr const char* kVibrationLabel = "VIBRATIONS: ";
constexpr const char* kMusicLabel = "MUSIC: ";
constexpr const char* kSoundLabel = "SOUND: ";
constexpr const char* kOn = "ON";
constexpr const char* kOff = "OFF";
constexpr float kVolumeOn = 1.0f;
constexpr float kVolumeOff = 0.0f;

void ShowSwitch(Platform::UI::Text* text, Platform::UI::Image* image, const char* label, bool on,
                const Platform::Sprite* onSprite, const Platform::Sprite* offSprite) {
    if (text) text->text(std::string(label) + (on ? kOn : kOff));
    if (image) image->sprite(on ? onSprite : offSprite);
}

// Without the spaces at its ends: a name of spaces alone is no name.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Spaces inside the name stay: in "  AB C " first is 2 and the last non-space is at 5, so 4
    // characters, "AB C", are kept.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <class Handler>
Platform::Subscription OnClick(const Platform::Ref<Brindo::UI::PushButton>& button, Handler handler) {
    // A missing button just leaves its subscription empty, so Awake needs no test per button.
    Brindo::UI::PushButton* b = button.get();
    return b ? b->onClick.Subscribe(std::move(handler)) : Platform::Subscription();
}

} // namespace

Brindo::UI::MainSceneUIManager* SettingsPopup::mainUI() const {
    return dynamic_cast<Brindo::UI::MainSceneUIManager*>(UIManager());
}

void SettingsPopup::Awake() {
    AClosablePopup::Awake();
    if (Platform::UI::InputField* field = m_inputNameField.get()) {
        field->characterLimit(kNameMaxCharacters);
        // The name is settled before the bounce, so the button moves with its final text already
        // in place.
        m_nameEnd = field->onEndEdit.Subscribe([this](const std::string& text) {
            SetName(text);
            BounceOnSetNameEnd(text);
        });
        m_nameChange = field->onValueChanged.Subscribe([this](const std::string& text) { EditName(text); });
    }
    m_nameClick = OnClick(m_inputNameBtn, [this] { OnClickInput(); });
    m_vibrationClick = OnClick(m_vibrationBtn, [this] { OnClickVibration(); });
    m_musicClick = OnClick(m_musicBtn, [this] { OnClickMusic(); });
    m_soundClick = OnClick(m_soundBtn, [this] { OnClickSound(); });
}

void SettingsPopup::OnDestroy() {
    AClosablePopup::OnDestroy();
    m_nameEnd.Cancel();
    m_nameChange.Cancel();
    m_nameClick.Cancel();
    m_vibrationClick.Cancel();
    m_musicClick.Cancel();
    m_soundClick.Cancel();
    m_buttonBounceTweener.Kill();
}

void SettingsPopup::OnEnable() {
    AClosablePopup::OnEnable();
    if (!ApplicationManager::isInitialized()) return;  // woken while the scene is built alone
    SetupVibrationText();
    SetupSoundTexts();
    // A bounce cut short when the popup closed could have left the button at an in-between size.
    m_buttonBounceTweener.Kill();
    if (Brindo::UI::PushButton* name = m_inputNameBtn.get()) name->transform()->localScale(glm::vec3(1.0f));
    // Fills the field with the stored name. Nothing is saved when that name is already trimmed and
    // in capitals; otherwise it is stored in that form.
    SetName(gameData().playerName());
}

void SettingsPopup::SetupVibrationText() {
    ShowSwitch(m_vibrationText.get(), m_vibrationImg.get(), kVibrationLabel, gameData().isVibrationActive(),
               m_vibrationON, m_vibrationOFF);
}

void SettingsPopup::SetupSoundTexts() {
    const GameDatas& datas = gameData();
    // Any volume above 0 counts as on, so 0.5 reads "MUSIC: ON".
    ShowSwitch(m_musicText.get(), m_musicImg.get(), kMusicLabel, datas.musicVolume() > kVolumeOff, m_musicON,
               m_musicOFF);
    ShowSwitch(m_soundText.get(), m_soundImg.get(), kSoundLabel, datas.sfxVolume() > kVolumeOff, m_soundON,
               m_soundOFF);
}

void SettingsPopup::OnClickVibration() {
    GameDatas& datas = gameData();
    datas.isVibrationActive(!datas.isVibrationActive());
    ApplicationManager::SaveGameDatas();
    // The haptics service is told separately, as the stored flag alone is only a preference.
    Platform::Services::haptics().SetHapticsActive(datas.isVibrationActive());
    SetupVibrationText();
}

void SettingsPopup::OnClickMusic() {
    GameDatas& datas = gameData();
    // Only 0 and 1 are ever written here: a stored 0.5 goes to 0 at the first tap and to 1 at the
    // next, not back to 0.5.
    datas.musicVolume(datas.musicVolume() > kVolumeOff ? kVolumeOff : kVolumeOn);
    ApplicationManager::SaveGameDatas();
    SetupSoundTexts();
}

void SettingsPopup::OnClickSound() {
    GameDatas& datas = gameData();
    datas.sfxVolume(datas.sfxVolume() > kVolumeOff ? kVolumeOff : kVolumeOn);
    ApplicationManager::SaveGameDatas();
    SetupSoundTexts();
}

void SettingsPopup::OnClickInput() {
    Platform::UI::InputField* field = m_inputNameField.get();
    if (!field) return;
    field->Select();
    field->ActivateInputField();
    // The player types into an empty field; if it is left empty, SetName puts the old name back.
    field->text("");
    if (Platform::UI::Text* label = field->textComponent()) label->color(m_nameColorOnEdit);
}

void SettingsPopup::EditName(const std::string& text) {
    // Capitals are applied while typing, but spaces are not trimmed until the edit ends, or a
    // space between two words could not be typed.
    if (Platform::UI::InputField* field = m_inputNameField.get()) field->text(Platform::Utf8::ToUpperLatin1(text));
}

void SettingsPopup::SetName(const std::string& text) {
    // An edit ended by the app closing: the data is already saved and gone.
    if (!ApplicationManager::isInitialized()) return;
    GameDatas& datas = gameData();
    // Trimmed before the comparison, so " bob " entered over "BOB" counts as unchanged and saves
    // nothing.
    const std::string name = Platform::Utf8::ToUpperLatin1(Trimmed(text));
    if (!name.empty() && name != datas.playerName()) {
        datas.playerName(name);
        ApplicationManager::SaveGameDatas();
        if (Brindo::UI::MainSceneUIManager* ui = mainUI())
            if (MainPanel* menu = ui->GetPanel<MainPanel>()) menu->UpdatePlayerInfos();
    }
    // Runs for a refused or unchanged entry as well: the field returns to the stored name and
    // loses its editing colour.
    if (Platform::UI::InputField* field = m_inputNameField.get()) {
        // Set without notice, so that EditName does not run on a text that is already final.
        field->SetTextWithoutNotify(datas.playerName());
        if (Platform::UI::Text* label = field->textComponent()) label->color(Platform::Color::white);
    }
}

void SettingsPopup::BounceOnSetNameEnd(const std::string& /*text*/) {
    Brindo::UI::PushButton* name = m_inputNameBtn.get();
    if (!name) return;
    // Back to full size before the new punch, so that quick repeats do not start from a
    // half-finished scale and build on it.
    m_buttonBounceTweener.Kill();
    name->transform()->localScale(glm::vec3(1.0f));
    m_buttonBounceTweener = Platform::TransformTweens::PunchScale(*name->transform(), glm::vec3(kNameBouncePunch),
                                                                  kNameBounceDuration, kNameBounceVibrato,
                                                                  kNameBounceElasticity);
}

} // namespace Brindo::Scene::MainScene::UI
