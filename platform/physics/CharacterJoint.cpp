/*
 * Keeps twist and swing limits in degrees as given, and turns them into ordered, bounded radians
 * when the joint definition is filled in. A new swing axis calls for Reform, a new angle only for
 * LimitsChanged.
 */
#include "platform/physics/CharacterJoint.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

namespace Platform {

void CharacterJoint::swingAxis(const glm::vec3& value) {
    m_swingAxis = value;
    Reform();
}

void CharacterJoint::lowTwistLimit(float degrees) {
    m_lowTwist = degrees;
    LimitsChanged();
}

void CharacterJoint::highTwistLimit(float degrees) {
    m_highTwist = degrees;
    LimitsChanged();
}

void CharacterJoint::swing1Limit(float degrees) {
    m_swing1 = degrees;
    LimitsChanged();
}

void CharacterJoint::swing2Limit(float degrees) {
    m_swing2 = degrees;
    LimitsChanged();
}

void CharacterJoint::Configure(Sim::JointDef& def) const {
    def.type = Sim::JointType::Character;
    def.useTwistLimits = true;
    float low = std::clamp(m_lowTwist, -179.0f, 179.0f), high = std::clamp(m_highTwist, -179.0f, 179.0f);
    // Swaps copies: low 30 and high -10 become -10 to 30, while the getters still return what was
    // set.
    if (high < low) std::swap(low, high);
    def.lowTwist = glm::radians(low);
    def.highTwist = glm::radians(high);
    // 180 degrees or more: free. A tiny cone still turns, so keep it above zero.
    auto swing = [](float d) { return d >= 180.0f ? glm::pi<float>() : glm::radians(std::clamp(d, 0.5f, 179.0f)); };
    // Thus 0 becomes 0.5 degrees, 179.5 becomes 179, and 180 becomes pi.
    def.swing1 = swing(m_swing1);
    def.swing2 = swing(m_swing2);
}

} // namespace Platform
