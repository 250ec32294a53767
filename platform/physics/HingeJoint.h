#pragma once
#include "platform/physics/Joint.h"

namespace Platform {

// Angles in degrees of the body about the axis, from its rest pose.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

// Turns about one axis only, like a knee or an elbow.
class HingeJoint : public Joint {
public:
    bool useLimits() const { return m_useLimits; }
    void useLimits(bool value);
    const JointLimits& limits() const { return m_limits; }
    void limits(const JointLimits& value);
    // The turn about the axis from the rest pose, in degrees.
    float angle() const;

protected:
    void Configure(Sim::JointDef& def) const override;

private:
    bool m_useLimits = false;
    JointLimits m_limits;
};

} // namespace Platform
