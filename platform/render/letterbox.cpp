/*
 * Computes the scale and centring offset that the header's conversions use.
 */
#include "platform/render/letterbox.h"

#include <algorithm>

namespace eng {

Letterbox Letterbox::fit(const Screen& logical, float output_w, float output_h) {
    // A scale of 1 keeps to_logical from dividing by zero.
    if (logical.width <= 0 || logical.height <= 0 || output_w <= 0 || output_h <= 0)
        return {1, {}, logical};
    // The tighter side decides: 540 x 960 in 1080 x 1080 gives 1.125 and side bars of 236.25.
    float scale = std::min(output_w / logical.width, output_h / logical.height);
    Vec2 offset{(output_w - logical.width * scale) * 0.5f,
                (output_h - logical.height * scale) * 0.5f};
    return {scale, offset, logical};
}

} // namespace eng
