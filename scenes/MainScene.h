#pragma once

namespace Brindo {

// "MainScene" (build index 1): the game manager, the main camera with its brain, the slide
// area on a canvas, the scene services (delayed actions, animations, effects, feedback,
// themes), the screens (main menu, in-game panel, the level-end screens) with their popups
// (the lose popup, the gift, information, leave the game), the coin overlay and the interface
// manager, the full-screen fade and the start-up cover, and the scene's controller; also the
// praise-word and confetti templates.
void RegisterMainScene();
void BuildMainScene();

} // namespace Brindo
