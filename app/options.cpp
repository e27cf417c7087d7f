/*
 * Turns argv into Options through CLI11. The three check functions look at the raw text of a value
 * before it is converted, and answer as CLI11 validators do: an empty string accepts, anything
 * else is the reason for refusing. Parsing ends either with filled options and code 0, or with no
 * options and the code to leave with.
 */
#include "app/options.h"

#include "platform/engine/float_text.h"
#include "platform/engine/input.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

namespace app {

namespace {

// CLI11 takes "-1" into an unsigned number as its largest value and saturates beyond 64 bits, so
// the digits are checked here, before it converts them.
std::string whole_number(const std::string& text) {
    // from_chars takes no sign or leading space for an unsigned type, so "-1" fails at once. "12x"
    // reads 12 but stops before the end, and 18446744073709551616 is reported as out of range;
    // both checks are needed to refuse all three.
    uint64_t value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err == std::errc() && end == text.data() + text.size()) return "";
    return "expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
}

std::string frame_time(const std::string& text) {
    float value = 0;
    auto [end, err] = eng::float_from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "0.5s" reads as 0.5 but leaves the s behind.
    bool read = err == std::errc() && end == text.data() + text.size();
    if (read && std::isfinite(value) && value > 0 && value <= 1) return "";
    return "expected seconds above 0 and at most 1, got '" + text + "'";
}

// A value that looks like a flag is a flag left without its value (`--data-dir --frames 9`),
// not a file or folder of that name; one that is meant starts with ./ instead.
std::string path_value(const std::string& text) {
    // Only the first character is looked at, so "./-x" passes and a lone "-" does not. An empty
    // text passes too.
    if (text.empty() || text[0] != '-') return "";
    return "expected a path, got the flag '" + text + "' (write ./" + text +
           " for one of that name)";
}

} // namespace

ParseResult parse_options(int argc, char** argv) {
    CLI::App cli{"Driftwell: a one-touch downhill snow game"};
    // CLI11 keeps references to these members and writes them during parse. The optional ones stay
    // empty when their flag is not given, which lets the session tell a seed of 0 from no seed.
    Options o;
    cli.add_flag("--headless", o.headless, "Run without a window or audio device");
    cli.add_option("--data-dir", o.data_dir, "Where preferences, records and achievements are kept")
        ->check(CLI::Validator(path_value, "DIR"));
    cli.add_option("--scene", o.scene, "Start scene (0 home, 1 run)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of every random draw")
        ->check(CLI::Validator(whole_number, "UINT64"));
    cli.add_option("--dt", o.dt,
                   "Fixed frame time in seconds (default 1/60 headless, measured in a window)")
        ->check(CLI::Validator(frame_time, "SECONDS"));
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(CLI::Validator(whole_number, "UINT64"));
    cli.add_option("--script", o.script, "Input script: one event a line, FRAME VERB [ARGS]")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump", o.dump, "Write the state as JSON to this file at exit")
        ->check(CLI::Validator(path_value, "FILE"));
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this file")
        ->check(CLI::Validator(path_value, "FILE"));
    cli.add_flag("--autoplay", o.autoplay, "A bot plays");
    cli.add_option("--screen-height", o.screen_height,
                   "Portrait screen height in logical pixels, 960 (default) to " +
                       std::to_string(eng::tallest_portrait) +
                       ", as on a phone's page; the width stays 540")
        ->check(CLI::Range(960, eng::tallest_portrait));
    // A recording brings its own input, start scene, seed and screen, so the flags that set them
    // cannot be combined with it. excludes() looks the names up at once, so this option must be
    // added after those it names. --dt stays allowed: it gives the time of frames past the end of
    // the recording.
    cli.add_option("--replay", o.replay,
                   "Play a recorded run back (from the data directory's replays folder)")
        ->check(CLI::ExistingFile)
        ->excludes("--script")
        ->excludes("--autoplay")
        ->excludes("--scene")
        ->excludes("--seed")
        ->excludes("--screen-height");
    cli.add_flag("--stats", o.stats,
                 "At exit, print frame logic and draw time per frame and the frames over budget");
    cli.add_flag("--show-triggers", o.show_triggers,
                 "Outline every trigger area (yellow) and solid box (blue) over the sprites");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help comes this way too, as a ParseError whose code is 0. exit() prints the usage or
        // the error and returns the code; the empty options tell main to stop.
        return {std::nullopt, cli.exit(e)};
    }
    return {o, 0};
}

} // namespace app
