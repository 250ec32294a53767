#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class TextLabel3D;
}

namespace Brindo {

// The rider's speed label fades away while, in the picture, it lies over the label of a sign
// still ahead (a gate's gain, a switch's speed), and comes back once clear: the two never read
// as one jumble. The signs are the level's, taken when the label starts.
class LabelGivesWay : public Platform::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.12f;
    static constexpr float kReach = 60.0f;  // signs farther from the label than this are left out
    static constexpr float kMargin = -0.01f; // of the picture: the glyphs stand inside their boxes

    Platform::Ref<Platform::TextLabel3D> label;

    // How visible the label is now, 0 to 1.
    float shown() const { return m_shown; }

    void Start() override;
    void LateUpdate() override;

private:
    bool Covers() const;

    std::vector<Platform::Ref<Platform::TextLabel3D>> m_signs;
    float m_shown = 1.0f;
    float m_textAlpha = 1.0f, m_outlineAlpha = 1.0f;
};

} // namespace Brindo
