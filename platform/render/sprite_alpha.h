#pragma once

#include "platform/engine/math.h"
#include "platform/render/bounds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Sprite;

// How opaque a sprite's picture is at each point, from its file rasterised at its own size: the
// visible shape that a trigger area is drawn from.
class SpriteAlpha {
  public:
    // None, with the reason in `error`, when the file cannot be read or rasterised.
    static std::optional<SpriteAlpha> load(const Sprite& sprite, std::string& error);

    // Opacity from 0 to 1 at a point in the sprite's own units (centred, y up); 0 outside it.
    float at(Vec2 local) const;
    // The box around every point at least `threshold` opaque, in the sprite's own units; none
    // for a picture with no such point.
    std::optional<Bounds> opaque_box(float threshold) const;

  private:
    int width_ = 0, height_ = 0;
    float pixels_per_unit_ = 100;
    std::vector<std::uint8_t> alpha_; // row by row from the top
};

} // namespace eng
