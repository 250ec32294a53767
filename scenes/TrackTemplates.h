#pragma once
#include <string_view>

#include "platform/math/Color.h"
#include "platform/mesh/Material.h"

namespace Platform {
class GameObject;
}

namespace Brindo {

// The templates of the track: the gate ("Gate": a coloured panel with a big label, between
// two posts), the switch ("Switch": a sign with the required speed), the coin ("Coin") and
// the key ("Key") with their idle sparkle and pick-up burst, and the shared road look.
class TrackTemplates {
public:
    static constexpr std::string_view kGate = "Gate";
    static constexpr std::string_view kSwitch = "Switch";
    static constexpr std::string_view kCoin = "Coin";
    static constexpr std::string_view kKey = "Key";

    // Paths below a gate's root and a switch's root. The frame and the stand stand on the road
    // and hold what is drawn; they sink away once passed (GiveWay).
    static constexpr std::string_view kGateFrame = "Frame";
    static constexpr std::string_view kGatePanel = "Frame/Panel";
    static constexpr std::string_view kGateLabel = "Frame/Label";
    static constexpr std::string_view kSwitchStand = "Stand";
    static constexpr std::string_view kSwitchPanel = "Stand/Panel"; // shown when a speed is required
    static constexpr std::string_view kSwitchLabel = "Stand/Panel/Sign/Label";
    static constexpr std::string_view kSwitchPoint = "Point";

    static void Register();

    // Sizes a gate: its trigger `triggerWidth` across, centred on the root; its panel and
    // posts `panelWidth` across, centred `panelOffset` to the side of the root.
    static void FitGate(Platform::GameObject& gate, float triggerWidth, float panelOffset, float panelWidth);
    // The same for a switch: its trigger (`depth` along the road) and its sign's posts.
    static void FitSwitch(Platform::GameObject& sw, float triggerWidth, float depth, float panelOffset, float panelWidth);

    // A new road material: asphalt with edge lines and a dashed middle, tinted; the texture
    // repeats every `repeat` units along a road of `length`.
    static Platform::MaterialPtr RoadMaterial(const Platform::Color& tint, float length, float repeat = 8.0f);
};

} // namespace Brindo
