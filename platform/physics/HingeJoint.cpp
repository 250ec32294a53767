/*
 * Stores a hinge's limits in degrees and hands them to the simulation in radians; on a joint
 * already formed, a setter leads through LimitsChanged back to Configure, so the rest pose stays.
 */
#include "platform/physics/HingeJoint.h"

#include <glm/gtc/constants.hpp>

#include <utility>

namespace Platform {

void HingeJoint::useLimits(bool value) {
    m_useLimits = value;
    LimitsChanged();
}

void HingeJoint::limits(const JointLimits& value) {
    m_limits = value;
    if (m_limits.max < m_limits.min) std::swap(m_limits.min, m_limits.max);
    LimitsChanged();
}

float HingeJoint::angle() const {
    return glm::degrees(CurrentTwist());
}

void HingeJoint::Configure(Sim::JointDef& def) const {
    def.type = Sim::JointType::Hinge;
    def.useTwistLimits = m_useLimits;
    // Limits of -200 and 90 go in as -179 and 90 degrees; m_limits keeps what the caller set.
    const float limit = 179.0f;
    def.lowTwist = glm::radians(glm::clamp(m_limits.min, -limit, limit));
    def.highTwist = glm::radians(glm::clamp(m_limits.max, -limit, limit));
}

} // namespace Platform
