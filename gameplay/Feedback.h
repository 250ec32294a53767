#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace Platform {
class TextLabel3D;
}

namespace Brindo {

// A praise word that pops in, counts down its time on screen, and shrinks away.
class Feedback : public Platform::Behaviour {
public:
    Platform::Ref<Platform::TextLabel3D> m_text;

    // Shows `_text` with the outline colour `_color` for `_duration` seconds.
    void Init(const std::string& _text, const Platform::Color& _color, float _duration);
    // Shrinks to nothing over 0.1 s, then destroys its object (once).
    void ReduceAndDestroy();

    bool finished() const { return m_duration <= 0.0f; }
    float duration() const { return m_duration; }
    bool reducing() const { return m_reducing; }

    void Update() override;

private:
    float m_duration = 0.0f;
    bool m_reducing = false;
};

} // namespace Brindo
