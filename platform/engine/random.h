#pragma once

#include <cstdint>

namespace eng {

// The one source of random draws, seeded once, so that a seed replays a run exactly.
class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    // Where the draws stand, so that a replay can go on from the same point.
    struct State {
        uint64_t a = 0, b = 0;
    };
    State state() const { return {state_[0], state_[1]}; }
    void restore(State s) {
        state_[0] = s.a;
        state_[1] = s.b;
    }

    // A uniform integer with min <= i < max_exclusive; min when the range is empty.
    int range(int min, int max_exclusive);
    // A uniform float with min <= f <= max.
    float range(float min, float max);
    // A uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

  private:
    uint64_t next();
    uint64_t state_[2] = {};
};

} // namespace eng
