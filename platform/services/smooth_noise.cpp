#include "platform/services/smooth_noise.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A slope in [-1, 1] for each whole number, mixed from the lattice point and the seed.
float gradient(int64_t i, uint32_t seed) {
    uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull ^
                 (static_cast<uint64_t>(seed) << 32 | seed);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

// 6t^5 - 15t^4 + 10t^3: flat at both ends, so the joins between cells are smooth.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

} // namespace

float smooth_noise(float t, uint32_t seed) {
    float cell = std::floor(t);
    float f = t - cell;
    auto i = static_cast<int64_t>(cell);
    float a = gradient(i, seed) * f;
    float b = gradient(i + 1, seed) * (f - 1);
    float s = fade(f);
    // The blend of two slopes stays within half of their reach; doubled to fill [-1, 1].
    return std::clamp(2 * (a + (b - a) * s), -1.0f, 1.0f);
}

} // namespace eng
