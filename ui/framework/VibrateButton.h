#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {
struct Sprite;
}
namespace Platform::UI {
class Image;
}

namespace Brindo::UI {

class PushButton;

// A vibration toggle that can sit on any screen: a press switches vibration on or off,
// with a medium tap felt when it comes on. Its image follows the setting, also when the
// settings popup changed it.
class VibrateButton : public Platform::Behaviour {
public:
    // Authored.
    const Platform::Sprite* m_vibration = nullptr;
    const Platform::Sprite* m_noVibration = nullptr;
    Platform::Ref<Platform::UI::Image> m_image;
    Platform::Ref<PushButton> m_pushButton;

    void OnVibrateButtonClick();
    void ShowState();

    void Awake() override;
    void Start() override { ShowState(); }
    void OnEnable() override { ShowState(); }
    void Update() override;
    void OnDestroy() override;

private:
    bool m_shownActive = true;
    Platform::Subscription m_click;
};

} // namespace Brindo::UI
