#pragma once

#include <cstdint>
#include <map>
#include <mutex>

namespace board {

// At most `per_minute` calls a minute for each key, with bursts up to that many: a bucket that
// refills steadily.
class RateLimiter {
  public:
    explicit RateLimiter(double per_minute) : per_minute_(per_minute) {}

    // Whether a call now is allowed (and counted).
    bool allow(std::int64_t key, double now_seconds);

  private:
    struct Bucket {
        double tokens = 0;
        double at = 0;
    };
    double per_minute_;
    std::mutex mutex_;
    std::map<std::int64_t, Bucket> buckets_;
};

} // namespace board
