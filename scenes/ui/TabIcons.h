#pragma once

namespace Brindo {

class GameAssets;

// Draws the icon of every category's shop tab that the atlas doesn't hold yet, under its
// name: a shirt for the rider's outfits, a bike for the vehicles, a sparkling swoosh for the
// trails, in white on the tab's colour. (The items' own icons are drawn from their models.)
void RegisterTabIcons(const GameAssets& assets);

} // namespace Brindo
