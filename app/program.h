#pragma once

#include "app/options.h"

namespace app {

// Builds the engine, the outside components and the game from the options, runs the frame loop
// (in a window, or headless), and writes what the options ask for at exit. Returns the exit code.
int run_program(const Options& options);

} // namespace app
