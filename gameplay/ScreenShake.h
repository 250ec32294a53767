#pragma once
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace Brindo {

enum class ShakePreset;

// Shakes its object's local position by a punch whose size follows the preset.
class ScreenShake : public Platform::Behaviour {
public:
    void Shake(ShakePreset preset);
    int shakeCount() const { return m_shakeCount; }

    void OnDisable() override;

private:
    Platform::Tween m_shake;
    int m_shakeCount = 0;
};

} // namespace Brindo
