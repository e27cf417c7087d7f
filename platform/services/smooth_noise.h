#pragma once

#include <cstdint>

namespace eng {

// Gradient noise along one axis: smooth, 0 at every whole number, within [-1, 1]. The same
// `t` and `seed` always give the same value.
float smooth_noise(float t, uint32_t seed);

} // namespace eng
