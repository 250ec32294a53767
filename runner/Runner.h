#pragma once
#include "runner/Options.h"

namespace Runner {

// Runs the game with these options; returns the process exit code.
int Run(const Options& options);

} // namespace Runner
