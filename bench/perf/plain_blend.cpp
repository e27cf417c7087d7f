/*
 * Clears a canvas, then lays clipped rectangles over it in list order, so later ones blend with
 * earlier ones. The source pixels come from a fixed seed, the same for each instance. The pixel
 * count runs on across draws.
 */
#include "bench/perf/plain_blend.h"

#include <algorithm>

namespace perf {

namespace {

void blend_row(uint32_t* __restrict to, const uint32_t* __restrict from, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = from[i], t = to[i], a = s >> 24, na = 255 - a;
        // Two channels share one multiply: the weights sum to 255, so a lane reaches at most 255 *
        // 255 = 65025 and cannot carry into the next.
        uint32_t rb = (((s & 0xff00ffu) * a + (t & 0xff00ffu) * na) >> 8) & 0xff00ffu;
        uint32_t g = (((s & 0xff00u) * a + (t & 0xff00u) * na) >> 8) & 0xff00u;
        to[i] = 0xff000000u | rb | g;
    }
}

} // namespace

PlainBlend::PlainBlend() : canvas_(size_t(width) * height), source_(size_t(side) * side) {
    uint32_t seed = 12345;
    for (uint32_t& p : source_) {
        seed = seed * 1664525u + 1013904223u;
        p = seed;
    }
}

void PlainBlend::draw(const std::vector<Area>& areas, uint32_t background) {
    std::fill(canvas_.begin(), canvas_.end(), background);
    for (const Area& a : areas) {
        int x0 = std::max(0, a.x), y0 = std::max(0, a.y);
        int x1 = std::min(width, a.x + a.w), y1 = std::min(height, a.y + a.h);
        if (x1 <= x0) continue;
        int w = x1 - x0;
        for (int y = y0; y < y1; ++y) {
            uint32_t* to = &canvas_[size_t(y) * width + size_t(x0)];
            const uint32_t* from = &source_[size_t(y % side) * side];
            if (a.opaque_fill)
                std::fill(to, to + w, from[0]);
            else
                blend_row(to, from, w);
        }
        // An area wholly below the canvas, say y = 1000, gives 960 - 1000 = -40, which must become
        // 0 before the unsigned cast.
        pixels_ += size_t(w) * size_t(std::max(0, y1 - y0));
    }
}

} // namespace perf
