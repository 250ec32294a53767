#pragma once
#include <string_view>
#include <vector>

#include "platform/sprites/SpriteDefinition.h"

namespace Platform {
struct Sprite;
}

// The game's icons, drawn into the shared sprite atlas beside the engine's shapes: coin, gem,
// key, chest, gear, cart, home, arrow_left, arrow_right, arrow_up, lock, star, check, video,
// vibration_on, vibration_off, trophy, crown, close, play, flame, fire, music_on, music_off,
// sound_on, sound_off, pencil (128 x 128 each).
namespace Brindo::UI::GameIcons {

// How each icon is drawn.
std::vector<Platform::SpriteDefinition> Definitions();

// A sprite of the shared atlas, shape or icon (the icons are added on the first call);
// nullptr for an unknown name. The interface takes every sprite through here.
const Platform::Sprite* Sprite(std::string_view name);

// The shared atlas drawn now, icons included.
void MakeAtlas();

} // namespace Brindo::UI::GameIcons
