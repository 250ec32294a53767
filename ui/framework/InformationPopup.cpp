/*
 * Passes the popup's title and message on to its authored text parts, skipping a part that is
 * absent.
 */
#include "ui/framework/InformationPopup.h"

#include "platform/ui/Text.h"

namespace Brindo::UI {

void InformationPopup::message(std::string value) {
    if (Platform::UI::Text* text = m_message.get()) text->text(std::move(value));
}

void InformationPopup::title(std::string value) {
    if (Platform::UI::Text* text = m_title.get()) text->text(std::move(value));
}

} // namespace Brindo::UI
