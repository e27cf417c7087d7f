// The measurements behind bench/run.sh, one row per run: `driftwell_perf ROW`.
#include "bench/perf/rows.h"

#include <cstdio>
#include <cstring>

namespace perf {

void print_row(const std::string& row, const Samples& game, const Samples& floor,
               const std::string& unit) {
    std::printf("%s %.4f %.4f %.4f %.4f %.4f %s\n", row.c_str(), game.median(), floor.median(),
                game.p99(), floor.p99(), game.worst(), unit.c_str());
}

} // namespace perf

int main(int argc, char** argv) {
    struct Row {
        const char* name;
        int (*run)();
    } rows[] = {{"draw", perf::draw_row},
                {"pref-read", perf::pref_read_row},
                {"pref-write", perf::pref_write_row},
                {"objects", perf::objects_row},
                {"cold-floor", perf::cold_start_floor}};
    if (argc == 2)
        for (const Row& r : rows)
            if (std::strcmp(argv[1], r.name) == 0) return r.run();
    std::fprintf(stderr, "usage: driftwell_perf ROW, ROW one of:");
    for (const Row& r : rows)
        std::fprintf(stderr, " %s", r.name);
    std::fprintf(stderr, "\n");
    return 2;
}
