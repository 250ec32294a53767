#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "ui/framework/UIStyle.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class RectTransform;
}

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

// A push button without the pill, for things tapped as they are (chests, cards): an invisible
// hit area of `size` under `parent` whose animated part (m_animationTransform, returned
// through `face`) holds whatever the caller draws; it squashes, bounces and sparks on click.
UI::PushButton* BuildPlainPushButton(Platform::Transform* parent, const std::string& name, glm::vec2 size,
                                     Platform::UI::RectTransform** face,
                                     const std::function<void(UI::PushButton&)>& configure = {});

// The auto-equip button filling `slot`: grey, "AUTO-EQUIP" after a white box holding the tick
// (returned through `tick`; on means the item is equipped when taken).
UI::PushButton* BuildAutoEquipButton(Platform::UI::RectTransform* slot, Platform::GameObject** tick);

// The interface's sound player, with the buttons' click and the rewards' sounds, as a root object of the scene.
UI::UISounds* BuildUISounds();

} // namespace Brindo
