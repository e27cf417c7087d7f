#pragma once

#include "tests/support/temp_dir.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

struct RunResult {
    int exit_code = -1;
    std::string output; // stdout and stderr together
};

// Runs the game binary with these arguments (no shell), headless drivers set, and waits.
// `environment` entries ("NAME=value") replace inherited variables of the same name;
// `meanwhile`, if given, is called with the running program's process id before the wait.
RunResult run_driftwell(const std::vector<std::string>& args,
                        const std::vector<std::string>& environment = {},
                        const std::function<void(int pid)>& meanwhile = {});

} // namespace test
