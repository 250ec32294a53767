/*
 * Flips the saved vibration setting on a press, and polls it every frame so that the image also
 * follows changes made elsewhere.
 */
#include "ui/framework/VibrateButton.h"

#include "app/ApplicationManager.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "ui/framework/PushButton.h"

namespace Brindo::UI {

void VibrateButton::Awake() {
    if (PushButton* button = m_pushButton.get()) m_click = button->onClick.Subscribe([this] { OnVibrateButtonClick(); });
}

// The handler captures `this`, so it must be unhooked before the object goes.
void VibrateButton::OnDestroy() { m_click.Cancel(); }

void VibrateButton::OnVibrateButtonClick() {
    if (!ApplicationManager::isInitialized()) return;
    GameDatas& datas = ApplicationManager::datas();
    datas.isVibrationActive(!datas.isVibrationActive());
    ApplicationManager::SaveGameDatas();
    // Order matters: the service has to know the new state before the tap is requested.
    Platform::Services::haptics().SetHapticsActive(datas.isVibrationActive());
    Platform::Services::haptics().Play(Platform::HapticPattern::MediumImpact);
    ShowState();
}

void VibrateButton::ShowState() {
    if (!ApplicationManager::isInitialized()) return;
    m_shownActive = ApplicationManager::datas().isVibrationActive();
    if (Platform::UI::Image* image = m_image.get()) image->sprite(m_shownActive ? m_vibration : m_noVibration);
}

void VibrateButton::Update() {
    // Compares with the state last drawn, so polling sets the sprite only after a change.
    if (ApplicationManager::isInitialized() && ApplicationManager::datas().isVibrationActive() != m_shownActive)
        ShowState();
}

} // namespace Brindo::UI
