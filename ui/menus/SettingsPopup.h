#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "ui/framework/AClosablePopup.h"

namespace Platform {
struct Sprite;
}
namespace Platform::UI {
class Image;
class InputField;
class Text;
}
namespace Brindo::UI {
class MainSceneUIManager;
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

// The settings, opened from the main menu: the player's name, edited in place and kept in
// capitals, and the vibration, music and sound switches. The name takes at most
// kNameMaxCharacters characters; confirming an empty (or blank) entry keeps the old name.
// Each switch is kept in the preferences at once and takes effect at once: vibration in
// the haptics service, music and sound in the mixer's "Music" and "Sfx" groups.
class SettingsPopup : public Brindo::UI::AClosablePopup {
public:
    static constexpr int kNameMaxCharacters = 12;
    static constexpr float kNameBouncePunch = 0.1f;
    static constexpr float kNameBounceDuration = 0.3f;
    static constexpr int kNameBounceVibrato = 10;
    static constexpr float kNameBounceElasticity = 0.5f;

    // ---- authored ----
    Platform::Ref<Brindo::UI::PushButton> m_vibrationBtn;
    Platform::Ref<Platform::UI::Text> m_vibrationText;
    Platform::Ref<Platform::UI::Image> m_vibrationImg;
    const Platform::Sprite* m_vibrationON = nullptr;
    const Platform::Sprite* m_vibrationOFF = nullptr;
    Platform::Ref<Brindo::UI::PushButton> m_musicBtn;
    Platform::Ref<Platform::UI::Text> m_musicText;
    Platform::Ref<Platform::UI::Image> m_musicImg;
    const Platform::Sprite* m_musicON = nullptr;
    const Platform::Sprite* m_musicOFF = nullptr;
    Platform::Ref<Brindo::UI::PushButton> m_soundBtn;
    Platform::Ref<Platform::UI::Text> m_soundText;
    Platform::Ref<Platform::UI::Image> m_soundImg;
    const Platform::Sprite* m_soundON = nullptr;
    const Platform::Sprite* m_soundOFF = nullptr;
    Platform::Ref<Brindo::UI::PushButton> m_inputNameBtn;
    Platform::Ref<Platform::UI::InputField> m_inputNameField;
    Platform::Color m_nameColorOnEdit;

    Platform::Tween m_buttonBounceTweener;

    // The manager as the main scene's; nullptr when it is of another kind.
    Brindo::UI::MainSceneUIManager* mainUI() const;

    void SetName(const std::string& text);
    void EditName(const std::string& text);
    void OnClickInput();
    void OnClickVibration();
    void OnClickMusic();
    void OnClickSound();
    void SetupVibrationText();
    void SetupSoundTexts();
    void BounceOnSetNameEnd(const std::string& text);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Platform::Subscription m_nameEnd, m_nameEndBounce, m_nameChange, m_nameClick, m_vibrationClick, m_musicClick,
        m_soundClick;
};

} // namespace Brindo::Scene::MainScene::UI
