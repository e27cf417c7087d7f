#pragma once

#include "platform/engine/math.h"

#include <cmath>

namespace eng {

class Collider;

// A box turned about its centre, as the physics sees a trigger area.
struct OrientedBox {
    Vec2 centre;
    Vec2 half;
    float cs = 1, sn = 0; // cosine and sine of its turn
    // Half the extent of the upright box around it.
    Vec2 reach() const {
        float ac = std::abs(cs), as = std::abs(sn);
        return {half.x * ac + half.y * as, half.x * as + half.y * ac};
    }
    // Half the box's extent along the unit axis (ax, ay).
    float extent_along(float ax, float ay) const {
        return half.x * std::abs(cs * ax + sn * ay) + half.y * std::abs(-sn * ax + cs * ay);
    }
};

// The collider's box as it stands in the world now.
OrientedBox oriented_box_of(const Collider& c);

// Separating-axis test; boxes that only touch count as touching. Inline: searches call it
// millions of times.
inline bool overlap(const OrientedBox& a, const OrientedBox& b) {
    float dx = b.centre.x - a.centre.x, dy = b.centre.y - a.centre.y;
    Vec2 ra = a.reach(), rb = b.reach();
    if (std::abs(dx) > ra.x + rb.x || std::abs(dy) > ra.y + rb.y) return false;
    const float axes[4][2] = {{a.cs, a.sn}, {-a.sn, a.cs}, {b.cs, b.sn}, {-b.sn, b.cs}};
    for (auto& ax : axes) {
        float gap = std::abs(dx * ax[0] + dy * ax[1]);
        if (gap > a.extent_along(ax[0], ax[1]) + b.extent_along(ax[0], ax[1])) return false;
    }
    return true;
}

} // namespace eng
