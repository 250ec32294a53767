#include "platform/core/Application.h"

#include "platform/core/Engine.h"

namespace Platform {

void Application::Quit() {
    if (Engine::exists()) Engine::Current().RequestQuit();
}
bool Application::isQuitting() { return Engine::exists() && Engine::Current().quitRequested(); }
bool Application::isFocused() { return !Engine::exists() || !Engine::Current().applicationPaused(); }

} // namespace Platform
