#pragma once

namespace Brindo {

class GameAssets;

// Draws the icon of every catalogue item and category tab that the atlas doesn't hold yet,
// under its icon name: a shirt for the rider's outfits, a bike for the vehicles, a sparkling
// swoosh for the trails, each item in its own colour, the tabs in white.
void RegisterItemIcons(const GameAssets& assets);

} // namespace Brindo
