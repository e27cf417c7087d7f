#pragma once

#include "platform/engine/math.h"
#include "platform/render/ui_draw_list.h"

#include <vector>

namespace eng {

// The outline of a rectangle with rounded corners, clockwise on screen from the top edge, each
// corner an arc of `segments` steps; the radius is held to half the shorter side. The shape is
// convex, so a fan from its centre fills it.
std::vector<Vec2> rounded_rect_outline(const ScreenRect& r, float radius, int segments = 8);

} // namespace eng
