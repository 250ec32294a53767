#pragma once
#include "platform/core/Behaviour.h"

namespace Brindo {

// Marks the finisher section of a level; the level calls StartFinisher when it begins.
class Finisher : public Platform::Behaviour {
public:
    virtual void StartFinisher() {}
};

} // namespace Brindo
