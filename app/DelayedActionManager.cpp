/*
 * Turns a callback and a delay into a coroutine on the manager.
 */
#include "app/DelayedActionManager.h"

#include <utility>

#include "platform/core/Log.h"

namespace Brindo {

void DelayedActionManager::New(std::function<void()> action, float delay) {
    DelayedActionManager* manager = Instance();
    if (!manager || !action) {
        if (!manager) Platform::Log::Warning("DelayedActionManager - no manager in the scene; action dropped");
        return;
    }
    manager->StartCoroutine(manager->RunCR(std::move(action), delay));
}

// Takes the callback by value, so the coroutine owns it across the wait, after New has returned.
Platform::Coroutine DelayedActionManager::RunCR(std::function<void()> action, float delay) {
    co_await Platform::WaitForSeconds{delay};
    action();
}

} // namespace Brindo
