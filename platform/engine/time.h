#pragma once

#include <cstdint>

namespace eng {

// Frame time and the game clock, both scaled; they stand still at scale 0.
struct Time {
    static constexpr float fixed_step = 0.02f;    // game seconds per physics step
    static constexpr int max_fixed_steps = 5;     // per frame, so a slow frame never spirals
    static constexpr float max_real_delta = 0.1f; // a stall never turns into a jump

    float delta = 0;          // scaled seconds since the previous frame
    float unscaled_delta = 0; // real seconds since the previous frame, capped
    double clock = 0;         // scaled seconds since the start
    double real_clock = 0;    // real seconds since the start
    float scale = 1;
    uint64_t frame = 0; // the frame being run, from 0
};

} // namespace eng
