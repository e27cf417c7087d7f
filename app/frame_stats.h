#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The frame budget watched in the program itself (--stats): for every frame, the time spent on
// everything but drawing (events, script, the engine's frame, the store's hand-overs), the part
// of it spent reading the platform's events, and the time spent drawing, with the time from the
// program's start until its first frame was drawn.
class FrameStats {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr double budget_us = 1e6 / 120.0;

    explicit FrameStats(Clock::time_point started) : started_(started) {}

    // `events_us` is part of `logic_us`.
    void add(double logic_us, double draw_us, double events_us);
    // Median, 99th percentile and worst of each, and the frames over budget.
    std::string report() const;

  private:
    Clock::time_point started_;
    double first_frame_ms_ = 0;
    std::vector<double> logic_us_, draw_us_, events_us_;
    uint64_t over_budget_ = 0;
};

} // namespace app
