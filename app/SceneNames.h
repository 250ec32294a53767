#pragma once
#include <string_view>

// The names of the game's scenes.
namespace Brindo::SceneNames {

inline constexpr std::string_view kInitScene = "InitScene"; // build index 0: the start-up scene
inline constexpr std::string_view kMainScene = "MainScene"; // build index 1
inline constexpr std::string_view kGallery = "Gallery";     // build index 2: the interface's pieces

} // namespace Brindo::SceneNames
