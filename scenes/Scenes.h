#pragma once

namespace Brindo {

// Registers every scene of the game with its build index ("InitScene" is 0).
void RegisterScenes();

} // namespace Brindo
