#pragma once

#include "platform/engine/math.h"

#include <optional>
#include <string_view>

namespace eng {

// A named material paints the sprite's shape in one colour: its rgb replace the picture's and its
// alpha scales the picture's. "shadow" is black at 35%. "" and unknown names draw the picture.
std::optional<Color> material_tint(std::string_view material);

// The colour each vertex of a sprite is drawn with: the renderer's colour, or the material's
// tint with the renderer's alpha folded in.
Color sprite_vertex_color(std::string_view material, const Color& color);

} // namespace eng
