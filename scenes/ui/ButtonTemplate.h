#pragma once
#include <functional>

#include "ui/framework/UIStyle.h"

namespace Brindo {
namespace UI {
class PushButton;
class UISounds;
}

// A push button in the game's look under `parent`: the style's pill over its darker edge,
// soft shadow, outlined label and optional icon; the black veil, badge, selection ring and
// shine; a burst of sparks on click and the unlock glow. It squashes and bounces on press.
// `configure` sets the button's members before it wakes (reward offer, loops, hold).
UI::PushButton* BuildPushButton(Platform::Transform* parent, const UI::Style::ButtonSpec& options,
                                const std::function<void(UI::PushButton&)>& configure = {});

// The interface's sound player, with the buttons' click and the rewards' sounds, as a root object of the scene.
UI::UISounds* BuildUISounds();

} // namespace Brindo
