#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Platform {

// The sun: a directional light shining along its object's forward (+z) axis. The first
// enabled one found lights the scene; without one, a default sun from above and behind
// the usual camera direction does.
class Light : public Component {
public:
    Light() = default;

    const Color& color() const { return m_color; }
    void color(const Color& value) { m_color = value; }
    float intensity() const { return m_intensity; }
    void intensity(float value) { m_intensity = value < 0.0f ? 0.0f : value; }

private:
    Color m_color{1.0f, 0.97f, 0.92f, 1.0f};
    float m_intensity = 1.0f;
};

} // namespace Platform
