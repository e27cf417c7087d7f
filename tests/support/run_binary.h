#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct RunResult {
    int exit_code = -1;
    std::string output; // stdout and stderr together
};

// Runs the game binary with these arguments (no shell), headless drivers set, and waits.
RunResult run_driftwell(const std::vector<std::string>& args);

// A fresh folder under the temp directory, removed by the destructor.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name);
    ~TempDir();
    std::filesystem::path operator/(const std::string& f) const { return path / f; }
};

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, const std::string& text);

} // namespace test
