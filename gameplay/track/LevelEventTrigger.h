#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace Platform {
class Collider;
}

namespace Brindo {

// A trigger volume on the road that asks the level for one of its authored effects when the
// rider (tag "Player") first enters it: the finisher, the close-up camera or a slow motion.
class LevelEventTrigger : public Platform::Behaviour {
public:
    enum class Action : int32_t { StartFinisher = 0, CloseUpCam = 1, SlowMotion = 2 };

    Action action = Action::StartFinisher;
    // Slow motion: time runs 1 / slownessFactor as fast for slowMoDuration real seconds, then
    // returns to normal over timeToGetBackToNormalSpeed real seconds.
    float slownessFactor = 2.0f;
    float slowMoDuration = 0.5f;
    float timeToGetBackToNormalSpeed = 0.5f;

    bool fired() const { return m_fired; }

    void OnTriggerEnter(Platform::Collider& other) override;

private:
    bool m_fired = false;
};

} // namespace Brindo
