#include "app/options.h"

#include <CLI/CLI.hpp>

namespace app {

ParseResult parse_options(int argc, char** argv) {
    CLI::App cli{"Driftwell: a one-touch downhill snow game"};
    Options o;
    cli.add_flag("--headless", o.headless, "Run without a window or audio device");
    cli.add_option("--data-dir", o.data_dir,
                   "Where preferences, records and achievements are kept");
    cli.add_option("--scene", o.scene, "Start scene (0 home, 1 run)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of every random draw");
    cli.add_option("--dt", o.dt,
                   "Fixed frame time in seconds (default 1/60 headless, measured in a window)")
        ->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--frames", o.frames, "Stop after this many frames");
    cli.add_option("--script", o.script, "Input script: one event a line, FRAME VERB [ARGS]")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump", o.dump, "Write the state as JSON to this file at exit");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this file");
    cli.add_flag("--autoplay", o.autoplay, "A bot taps");
    cli.add_option("--replay", o.replay,
                   "Play a recorded run back (from the data directory's replays folder)")
        ->check(CLI::ExistingFile)
        ->excludes("--script")
        ->excludes("--autoplay")
        ->excludes("--scene")
        ->excludes("--seed");
    cli.add_flag("--show-triggers", o.show_triggers,
                 "Outline every trigger area (yellow) and solid box (blue) over the sprites");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, cli.exit(e)};
    }
    return {o, 0};
}

} // namespace app
