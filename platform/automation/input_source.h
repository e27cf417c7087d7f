#pragma once

namespace eng {

class World;

// Something that plays the game between frames through the same input a player gives: pointer
// presses and releases, keys. The frame loop calls it once before each frame.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void apply(World& world) = 0;
};

} // namespace eng
