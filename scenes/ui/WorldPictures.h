#pragma once
#include <vector>

namespace Platform {
struct Sprite;
}

namespace Brindo {

struct ThemeProfile;

// The preview picture of each theme, in the themes' order: a little landscape with the
// road running into it (a green meadow by day, desert dunes at sunset, snowy peaks at dusk,
// a city by night), drawn on first use. A theme whose sky the pictures don't know shows
// the meadow.
std::vector<const Platform::Sprite*> WorldPictures(const std::vector<ThemeProfile>& themes);

} // namespace Brindo
