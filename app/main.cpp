/*
 * Takes the start time before any other work, then hands the parsed options to run_program, or
 * leaves early with the parser's code.
 */
#include "app/options.h"
#include "app/program.h"
#include "platform/engine/one_heap.h"

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    eng::use_one_heap();
    app::ParseResult parsed = app::parse_options(argc, argv);
    if (!parsed.options) return parsed.exit_code;
    return app::run_program(*parsed.options, started);
}
