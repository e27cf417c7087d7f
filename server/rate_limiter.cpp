/*
 * Keeps a token bucket per key: it starts full, refills steadily up to per_minute_, and at 60 a
 * minute regains one token each second.
 */
#include "server/rate_limiter.h"

#include <algorithm>

namespace board {

bool RateLimiter::allow(std::int64_t key, double now_seconds) {
    std::lock_guard lock(mutex_);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{per_minute_, now_seconds});
    Bucket& b = it->second;
    b.tokens = std::min(per_minute_, b.tokens + (now_seconds - b.at) * per_minute_ / 60.0);
    b.at = now_seconds;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

} // namespace board
