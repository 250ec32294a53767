#pragma once
#include "ui/framework/AUIPanel.h"

namespace Brindo::UI::Gallery {

// The gallery's two panels: every state of the buttons, and the counters.
class ButtonsPanel : public AUIPanel {};
class CountersPanel : public AUIPanel {};

} // namespace Brindo::UI::Gallery
