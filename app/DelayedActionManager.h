#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace Brindo {

// Runs callbacks after a delay of game time. The newest manager created is the one used;
// pending actions belong to it and are dropped if its object goes or is deactivated.
class DelayedActionManager : public Platform::Behaviour {
public:
    static DelayedActionManager* Instance() { return s_instance.get(); }

    // Runs `action` once after `delay` seconds of game time (a delay of 0: at the next
    // resumption of coroutines, never inside this call). Without a manager the action is
    // dropped with a warning.
    static void New(std::function<void()> action, float delay);

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Coroutine RunCR(std::function<void()> action, float delay);

    static inline Platform::Ref<DelayedActionManager> s_instance;
};

} // namespace Brindo
