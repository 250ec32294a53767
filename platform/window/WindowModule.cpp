/*
 * Lets the open window handle its waiting events once per tick, and does nothing while no window
 * is open.
 */
#include "platform/window/WindowModule.h"

#include "platform/window/Window.h"

namespace Platform {

void WindowModule::Tick() {
    if (Window* window = Window::current()) window->PumpEvents();
}

} // namespace Platform
