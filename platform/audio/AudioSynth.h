#pragma once
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform {

// The game's sounds, made by code: "click", "coin", "key", "gate_bonus", "gate_malus",
// "whoosh", "crash", "win", "music" (a seamless loop).
class AudioSynth {
public:
    static constexpr int kSampleRate = 48000;
    static const std::vector<std::string_view>& Names();
    // Nullptr for an unknown name.
    static AudioClipPtr Make(std::string_view name);
};

// Clips by name, made once on first use.
class AudioClips {
public:
    static AudioClipPtr Get(std::string_view name);
};

} // namespace Platform
