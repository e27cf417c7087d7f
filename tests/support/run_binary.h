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

// Returns once `file` exists, or once the program `pid` has ended (then it may never come).
void wait_for_file(int pid, const std::filesystem::path& file);

} // namespace test
