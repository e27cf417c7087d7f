// The measurements behind bench/run.sh, one row per run: `driftwell_perf ROW`.
#include "bench/perf/rows.h"

#include <cstdio>
#include <cstring>
#include <functional>

namespace perf {

void print_row(const std::string& row, const Samples& game, const Samples& floor,
               const std::string& unit) {
    // The last figure is the game's worst alone, and empty samples print as zeros.
    std::printf("%s %.4f %.4f %.4f %.4f %.4f %s\n", row.c_str(), game.median(), floor.median(),
                game.p99(), floor.p99(), game.worst(), unit.c_str());
}

} // namespace perf

int main(int argc, char** argv) {
    // Read before anything else in main, since the cold-floor row takes this moment as its start.
    perf::Clock::time_point started = perf::Clock::now();
    // Wrapped because cold_start_floor takes an argument and a row's run takes none.
    auto cold_floor = [&] { return perf::cold_start_floor(started); };
    struct Row {
        const char* name;
        std::function<int()> run;
    } rows[] = {{"draw", perf::draw_row},
                {"pref-read", perf::pref_read_row},
                {"pref-write", perf::pref_write_row},
                {"pref-write-burst", perf::pref_write_burst_row},
                {"save-frames", perf::save_frames_row},
                {"objects", perf::objects_row},
                {"logic-paced", perf::paced_logic_row},
                {"survival", perf::survival_row},
                {"cold-floor", cold_floor}};
    // The row's return value becomes the exit status, such as the 1 from objects_row when its
    // template is not found. A missing, extra or unknown argument falls through to the usage text
    // and 2.
    if (argc == 2)
        for (const Row& r : rows)
            if (std::strcmp(argv[1], r.name) == 0) return r.run();
    std::fprintf(stderr, "usage: driftwell_perf ROW, ROW one of:");
    for (const Row& r : rows)
        std::fprintf(stderr, " %s", r.name);
    std::fprintf(stderr, "\n");
    return 2;
}
