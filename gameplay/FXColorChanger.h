#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace Platform {
class ParticleSystem;
}

namespace Brindo {

// Recolours a list of particle systems.
class FXColorChanger : public Platform::Behaviour {
public:
    Platform::Color m_targetColor = Platform::Color::white;
    std::vector<Platform::Ref<Platform::ParticleSystem>> m_fxList;

    // Plays the system at `index`; nothing for an index outside the list.
    void Play(int index);
    // Gives every listed system the hue of the target colour (or of `color`), keeping each
    // colour's saturation, value and alpha, in the start colour and colour over lifetime.
    void ShiftHue();
    void ShiftHue(const Platform::Color& color);
    // Every listed system starts with `color`, keeping its alpha.
    void ChangeColor(const Platform::Color& color);

    // `color` with the hue `hue` in [0, 1]; saturation, value and alpha kept.
    static Platform::Color WithHue(const Platform::Color& color, float hue);
};

} // namespace Brindo
