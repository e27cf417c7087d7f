#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace perf {

// Durations of one kind, in microseconds; read back as median, 99th percentile and worst.
class Samples {
  public:
    void add(double us) { values_.push_back(us); }
    size_t size() const { return values_.size(); }
    double median() const { return at(0.5); }
    double p99() const { return at(0.99); }
    double worst() const { return at(1.0); }
    double at(double fraction) const {
        if (values_.empty()) return 0;
        std::vector<double> v = values_;
        size_t i = std::min(v.size() - 1, static_cast<size_t>(fraction * (v.size() - 1) + 0.5));
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
        return v[i];
    }

  private:
    std::vector<double> values_;
};

using Clock = std::chrono::steady_clock;

inline double micros_since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Busy until `end`: a game's main thread does not sleep between frames, and a sleep would add
// the cost of waking the core to what is timed next.
inline void busy_until(Clock::time_point end) {
    while (Clock::now() < end) {
    }
}

} // namespace perf
