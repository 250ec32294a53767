#pragma once
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace Brindo::Trails {

// Carries a swoosh round its path each time its object is switched on, so a swoosh that has
// played and switched itself off plays again, path and motes, when switched on.
class SwooshMotion : public Platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tween m_path;
};

} // namespace Brindo::Trails
