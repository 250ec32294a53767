#pragma once
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Brindo {

// The game's sounds, synthesized: the interface's click, the pickups, the gates, the jump,
// the trick, the landing, the crash, the splash into the sea, the win jingle and the music (a
// seamless loop); and the
// mix: the volume each is played at.
class GameClips {
public:
    static constexpr std::string_view kClick = "click";
    static constexpr std::string_view kCoin = "coin";
    static constexpr std::string_view kKey = "key";
    static constexpr std::string_view kGateBonus = "gate_bonus";
    static constexpr std::string_view kGateMalus = "gate_malus";
    static constexpr std::string_view kWhoosh = "whoosh";
    static constexpr std::string_view kTrick = "trick";
    static constexpr std::string_view kLanding = "landing";
    static constexpr std::string_view kCrash = "crash";
    static constexpr std::string_view kSplash = "splash";
    static constexpr std::string_view kWin = "win";
    static constexpr std::string_view kMusic = "music";

    static const std::vector<std::string_view>& Names();
    // The clip of a name, made once on first use; nullptr for an unknown name. One thread at
    // a time: start-up makes them all on its own thread before the first scene asks.
    static Platform::AudioClipPtr Get(std::string_view name);
    // Every clip made now.
    static void MakeAll();
    // The volume a clip is played at, 0 to 1: the mix, in one place (0 for an unknown name).
    static float Volume(std::string_view name);
};

} // namespace Brindo
