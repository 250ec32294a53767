#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Text;
}

namespace Brindo::UI {

// The overlay that blocks the screen while something completes: a message and a turning
// indicator. The interface manager switches its object on and off.
class ProcessingPopup : public Platform::Behaviour {
public:
    // Authored.
    Platform::Ref<Platform::UI::Text> m_message;
    Platform::Ref<Platform::GameObject> m_processIndicator;

    void message(std::string value);
    const std::string& message() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tween m_spin;
};

} // namespace Brindo::UI
