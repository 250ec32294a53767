#pragma once
#include <string>

#include "platform/core/Object.h"
#include "ui/framework/AClosablePopup.h"

namespace Platform::UI {
class Text;
}

namespace Brindo::UI {

// A closable popup that tells the player something: a title and a message.
class InformationPopup : public AClosablePopup {
public:
    // Authored.
    Platform::Ref<Platform::UI::Text> m_message;
    Platform::Ref<Platform::UI::Text> m_title;

    void message(std::string value);
    void title(std::string value);
};

} // namespace Brindo::UI
