#pragma once
#include <string>
#include <string_view>

namespace Platform {

// The table of the 32 layer names. The core registers the game's layers at start;
// layer 0 is "Default" until something else is registered there.
class Layers {
public:
    static constexpr int Count = 32;
    // False (and nothing changes) when index is outside [0, 32).
    static bool Register(int index, std::string_view name);
    // Empty name: unnamed layer.
    static void Unregister(int index);
    // -1 for an unknown or empty name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or an index outside [0, 32).
    static const std::string& LayerToName(int index);
    // Back to the start: only "Default" at 0.
    static void Reset();
};

} // namespace Platform
