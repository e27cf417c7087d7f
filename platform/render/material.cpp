/*
 * Looks up a material's tint by exact name and combines it with the renderer's colour.
 */
#include "platform/render/material.h"

namespace eng {

std::optional<Color> material_tint(std::string_view material) {
    if (material == "shadow") return Color{0, 0, 0, 0.35f};
    return std::nullopt;
}

Color sprite_vertex_color(std::string_view material, const Color& color) {
    std::optional<Color> tint = material_tint(material);
    if (!tint) return color;
    // A renderer alpha of 0.5 makes a shadow's alpha 0.175.
    return {tint->r, tint->g, tint->b, tint->a * color.a};
}

} // namespace eng
