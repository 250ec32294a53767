#pragma once

namespace Brindo {

// "MainScene" (build index 1): the game manager, the main camera with its brain, the slide
// area on a canvas, the scene services (delayed actions, animations, effects, feedback,
// themes) and the play flow; also the praise-word and confetti templates.
void RegisterMainScene();
void BuildMainScene();

} // namespace Brindo
