#pragma once

#include "bench/perf/samples.h"

#include <string>

namespace perf {

// Each row measures the game and its floor in the same process and prints one line:
// `ROW median floor_median p99 floor_p99 worst unit`.
void print_row(const std::string& row, const Samples& game, const Samples& floor,
               const std::string& unit);

int draw_row();
int pref_read_row();
int pref_write_row();
int pref_write_burst_row();
int save_frames_row();
int objects_row();
// `logic-paced paced_median hot_median paced_p99 hot_p99 worst us`
int paced_logic_row();
// One line per seed: `survival SEED SECONDS alive|ended`.
int survival_row();
// `started`: when main began.
int cold_start_floor(Clock::time_point started);

} // namespace perf
