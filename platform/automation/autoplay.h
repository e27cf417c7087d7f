#pragma once

#include "platform/engine/random.h"

namespace eng {

class World;

// A bot for soak runs and demos: it taps the middle of the screen at uneven intervals, holding
// each press for a few frames. Its draws come from a generator of its own, so a run with the bot
// draws the same game numbers as one without.
class Autoplay {
  public:
    explicit Autoplay(uint64_t seed) : random_(seed ^ 0xA5A5A5A5ull) {}
    void apply(World& world);

  private:
    Random random_;
    double next_change_ = 0.5;
};

} // namespace eng
