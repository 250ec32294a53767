#pragma once

namespace Platform {
class Transform;
}

namespace Brindo {
namespace UI {
class MoneyTopCanvas;
}

// The coin display at the top right of the screen, over `parent` (a screen canvas): the
// coin counter, and the gem counter beside it, switched off (the game pays in coins). Both
// slide up out of view and fade when the overlay hides.
UI::MoneyTopCanvas* BuildMoneyTopCanvas(Platform::Transform* parent);

} // namespace Brindo
