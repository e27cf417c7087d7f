#include "app/frame_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// The lines the benchmark reads: spreads over frames given out of order, the event pump as a
// part of the logic (not added to it again), and the budget held against logic and draw.
TEST(FrameStats, ReportsEachSpreadAndTheFramesOverBudget) {
    app::FrameStats stats(app::FrameStats::Clock::now());
    for (int k = 0; k <= 100; ++k) {
        int i = (k * 37) % 101; // every value 0..100 once, shuffled
        bool heavy_draw = i == 10 || i == 30 || i == 40 || i == 90;
        stats.add(i, heavy_draw ? 8300 : 0, i / 2.0);
    }
    std::string report = stats.report();
    EXPECT_THAT(report, HasSubstr("frames: 101,"));
    EXPECT_THAT(report,
                HasSubstr("logic per frame: median 50.0 us, p99 99.0 us, worst 100.0 us\n"));
    EXPECT_THAT(report,
                HasSubstr("event pump per frame: median 25.0 us, p99 49.5 us, worst 50.0 us\n"));
    EXPECT_THAT(report,
                HasSubstr("draw per frame: median 0.0 us, p99 8300.0 us, worst 8300.0 us\n"));
    // 40 + 8300 and 90 + 8300 are over 8333.3; 30 + 8300 is not, unless its events count twice.
    EXPECT_THAT(report, HasSubstr("over budget (8.33 ms): 2 frames\n"));
}

} // namespace
