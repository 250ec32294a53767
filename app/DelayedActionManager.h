#pragma once
#include <functional>

#include "app/Singleton.h"
#include "platform/core/Coroutine.h"

namespace Brindo {

// Runs callbacks after a delay of game time on Instance(); pending actions belong to it and
// are dropped if its object goes or is deactivated.
class DelayedActionManager : public Singleton<DelayedActionManager> {
public:
    // Runs `action` once after `delay` seconds of game time (a delay of 0: at the next
    // resumption of coroutines, never inside this call). Without a manager the action is
    // dropped with a warning.
    static void New(std::function<void()> action, float delay);

private:
    Platform::Coroutine RunCR(std::function<void()> action, float delay);
};

} // namespace Brindo
