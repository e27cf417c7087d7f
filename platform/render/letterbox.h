#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/render/ui_draw_list.h"

namespace eng {

// Fits the logical screen into an output area (window points or pixels) with its aspect kept,
// centred, bars on the long sides: output = logical * scale + offset.
struct Letterbox {
    float scale = 1;
    Vec2 offset;
    Screen logical;

    static Letterbox fit(const Screen& logical, float output_w, float output_h);

    Vec2 to_output(Vec2 logical_px) const {
        return {logical_px.x * scale + offset.x, logical_px.y * scale + offset.y};
    }
    Vec2 to_logical(Vec2 output) const {
        return {(output.x - offset.x) / scale, (output.y - offset.y) / scale};
    }
    ScreenRect to_output(const ScreenRect& r) const {
        Vec2 p = to_output(Vec2{r.x, r.y});
        return {p.x, p.y, r.w * scale, r.h * scale};
    }
    // The logical screen's area on the output.
    ScreenRect area() const {
        return to_output(ScreenRect{0, 0, float(logical.width), float(logical.height)});
    }
};

} // namespace eng
