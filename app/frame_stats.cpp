/*
 * Stores three timings for every frame and sums them up as text. Each call of add puts one sample
 * in each list; report sorts copies, so the lists keep frame order and more frames may be added
 * after it.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

struct Spread {
    double median = 0, p99 = 0, worst = 0;
};

Spread spread_of(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    // Rounds to the nearest rank: of 5 samples the median is index 2 (0.5 * 4 + 0.5 = 2.5, cut)
    // and p99 index 4 (4.46, cut).
    auto at = [&](double f) { return v[static_cast<size_t>(f * double(v.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.99), v.back()};
}

std::string line(const char* what, const Spread& s) {
    char text[160];
    std::snprintf(text, sizeof text, "%s per frame: median %.1f us, p99 %.1f us, worst %.1f us\n",
                  what, s.median, s.p99, s.worst);
    return text;
}

} // namespace

void FrameStats::add(double logic_us, double draw_us, double events_us) {
    // Empty lists mark the first call, so this must come before the push_back.
    if (logic_us_.empty())
        first_frame_ms_ =
            std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
    logic_us_.push_back(logic_us);
    draw_us_.push_back(draw_us);
    events_us_.push_back(events_us);
    // The event time is already inside logic_us; adding it would count it twice.
    if (logic_us + draw_us > budget_us) ++over_budget_;
}

std::string FrameStats::report() const {
    char head[160];
    std::snprintf(head, sizeof head, "frames: %zu, the first done %.1f ms after start\n",
                  logic_us_.size(), first_frame_ms_);
    char tail[160];
    std::snprintf(tail, sizeof tail, "over budget (%.2f ms): %llu frames\n", budget_us / 1000,
                  static_cast<unsigned long long>(over_budget_));
    return head + line("logic", spread_of(logic_us_)) + line("event pump", spread_of(events_us_)) +
           line("draw", spread_of(draw_us_)) + tail;
}

} // namespace app
