#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The command line, as the automation interface defines it.
struct Options {
    bool headless = false;
    std::optional<std::string> data_dir;
    int scene = 0;
    std::optional<uint64_t> seed;
    std::optional<float> dt;
    std::optional<uint64_t> frames;
    std::optional<std::string> script;
    std::optional<std::string> dump;
    std::optional<std::string> screenshot;
    bool autoplay = false;
    std::optional<std::string> replay;
    std::optional<int> screen_height; // portrait, as a tall phone's page
    bool stats = false;
    bool show_triggers = false;
};

// Parses argv. On a bad flag, prints the reason and returns the exit code to leave with;
// on --help, prints the usage and returns 0.
struct ParseResult {
    std::optional<Options> options;
    int exit_code = 0;
};
ParseResult parse_options(int argc, char** argv);

} // namespace app
