#include "platform/window/WindowModule.h"

#include "platform/window/Window.h"

namespace Platform {

void WindowModule::OnFramePlatform() {
    if (Window* window = Window::current()) window->PumpEvents();
}

} // namespace Platform
