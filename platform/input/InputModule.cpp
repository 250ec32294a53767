/*
 * Passes the engine's frame tick and its teardown to Input.
 */
#include "platform/input/InputModule.h"

#include "platform/input/Input.h"

namespace Platform {

InputModule::~InputModule() { Input::Reset(); }

void InputModule::Tick() { Input::BeginFrame(); }

} // namespace Platform
