/*
 * Holds the product name and passes quit and focus queries on to the current engine. Without an
 * engine, Quit does nothing, isQuitting is false and isFocused is true.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"

namespace Platform {
namespace {
// Until the game gives its own.
constexpr const char* kUnnamedProduct = "game";

std::string& ProductName() {
    // Built on first use, so other static initializers can already call it.
    static std::string name = kUnnamedProduct;
    return name;
}
} // namespace

const std::string& Application::productName() { return ProductName(); }
void Application::productName(std::string value) { ProductName() = std::move(value); }

void Application::Quit() {
    if (Engine::exists()) Engine::Current().RequestQuit();
}
bool Application::isQuitting() { return Engine::exists() && Engine::Current().quitRequested(); }
bool Application::isFocused() { return !Engine::exists() || !Engine::Current().applicationPaused(); }

} // namespace Platform
