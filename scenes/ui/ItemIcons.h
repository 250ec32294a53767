#pragma once

namespace Brindo {

class GameAssets;

// Draws the icon of every catalogue item that the atlas doesn't hold yet, under the item's
// icon name: a shirt for the rider's outfits, a bike for the vehicles, a sparkling swoosh
// for the trails, each in the item's own colour.
void RegisterItemIcons(const GameAssets& assets);

} // namespace Brindo
