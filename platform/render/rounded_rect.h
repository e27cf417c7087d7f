#pragma once

#include "platform/engine/math.h"
#include "platform/render/ui_draw_list.h"

#include <vector>

namespace eng {

// The outline of a rectangle with rounded corners, clockwise on screen from the top edge, each
// corner an arc of `segments` steps; the radius is held to half the shorter side. The shape is
// convex, so a fan from its centre fills it.
std::vector<Vec2> rounded_rect_outline(const ScreenRect& r, float radius, int segments = 8);

// The same rectangle, its corners true quarter circles, as whole-pixel rectangles that fill it
// row by row: every pixel whose centre lies inside, once (rows of the same span are one
// rectangle). Filled as rectangles it costs what a plain fill costs, where a fan of triangles
// makes the software renderer work out each pixel's colour. Written into `rows`.
void rounded_rect_rows(const ScreenRect& r, float radius, std::vector<ScreenRect>& rows);

} // namespace eng
