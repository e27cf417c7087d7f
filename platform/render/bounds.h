#pragma once

#include "platform/engine/math.h"

#include <algorithm>
#include <initializer_list>

namespace eng {

// An axis-aligned box in the world plane.
struct Bounds {
    Vec2 min;
    Vec2 max;

    static Bounds around(std::initializer_list<Vec2> points) {
        Bounds b{*points.begin(), *points.begin()};
        for (const Vec2& p : points) {
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
        return b;
    }
    // Touching edges count as overlapping: a sprite lying exactly on the view's edge is in view.
    bool overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

} // namespace eng
