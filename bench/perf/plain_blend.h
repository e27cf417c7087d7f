#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace perf {

// The machine's limit for a frame's pixels: the clear, then each picture's area (clipped to the
// 540 x 960 canvas) blended from a source buffer by a plain loop the compiler vectorises, or
// written where the picture is an opaque fill; no scaling, turning or tinting. Compiled at -O3
// for this machine's own vector units (see CMakeLists.txt), as the best that plain code does.
class PlainBlend {
  public:
    struct Area {
        int x, y, w, h;
        bool opaque_fill;
    };
    PlainBlend();
    void draw(const std::vector<Area>& areas, uint32_t background);
    uint32_t sample() const { return canvas_[size_t(width) * height / 2]; }
    size_t pixels() const { return pixels_; } // blended or written so far

  private:
    static constexpr int width = 540, height = 960, side = 1024;
    std::vector<uint32_t> canvas_, source_;
    size_t pixels_ = 0;
};

} // namespace perf
