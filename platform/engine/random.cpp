#include "platform/engine/random.h"

namespace eng {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::reseed(uint64_t seed) {
    state_[0] = splitmix(seed);
    state_[1] = splitmix(seed);
}

// xorshift128+: small, fast, and the same on every platform and standard library.
uint64_t Random::next() {
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max_exclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::range(float min, float max) {
    // 24 random bits over 2^24 - 1 reach both ends exactly.
    float u = static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * u;
}

} // namespace eng
