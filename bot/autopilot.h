#pragma once

#include "platform/automation/input_source.h"
#include "platform/engine/math.h"

#include <optional>

namespace bot {

// The bot of `--autoplay`: it plays the run scene as a player would, through the pointer. It taps
// the tap surface to start the run and whenever the look-ahead finds a better line on the other
// diagonal, one that avoids dangers, shots and chasers or reaches pickups, and presses the
// continue button after a game over. Each press is released on the next frame. It draws no
// random numbers: the same seed gives the same run.
class Autopilot : public eng::InputSource {
  public:
    void apply(eng::World& world) override;

  private:
    void press(eng::World& world, std::optional<eng::Vec2> at);

    bool pressing_ = false; // a press of ours, to be released on the next frame
};

} // namespace bot
