#pragma once

#include "app/options.h"

#include <chrono>

namespace app {

// Builds the engine, the outside components and the game from the options, runs the frame loop
// (in a window, or headless), and writes what the options ask for at exit. Returns the exit code.
// `started` is when the process began, for the time to the first frame.
int run_program(const Options& options,
                std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

} // namespace app
