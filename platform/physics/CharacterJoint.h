#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Joint.h"

namespace Platform {

// A ball joint with limits, like a shoulder or a hip: twists about the axis between the
// low and high twist limits, and the axis swings within a cone (swing 1 about the swing
// axis, swing 2 about the third axis). Angles in degrees; 180 or more leaves a swing free.
class CharacterJoint : public Joint {
public:
    const glm::vec3& swingAxis() const { return m_swingAxis; }
    void swingAxis(const glm::vec3& value);
    float lowTwistLimit() const { return m_lowTwist; }
    void lowTwistLimit(float degrees);
    float highTwistLimit() const { return m_highTwist; }
    void highTwistLimit(float degrees);
    float swing1Limit() const { return m_swing1; }
    void swing1Limit(float degrees);
    float swing2Limit() const { return m_swing2; }
    void swing2Limit(float degrees);

protected:
    void Configure(Sim::JointDef& def) const override;
    glm::vec3 secondaryAxis() const override { return m_swingAxis; }

private:
    glm::vec3 m_swingAxis{0.0f, 1.0f, 0.0f};
    float m_lowTwist = -20.0f;
    float m_highTwist = 70.0f;
    float m_swing1 = 40.0f;
    float m_swing2 = 40.0f;
};

} // namespace Platform
