/*
 * Finds a sprite for the object and projects two opposite corners of its world box through the
 * main camera to get a screen rectangle.
 */
#include "platform/render/sprite_screen_rect.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace eng {

namespace {

const SpriteRenderer* sprite_of(const GameObject& object) {
    // The object's own renderer counts even when it is switched off.
    if (auto* own = object.get_component<SpriteRenderer>(); own && own->sprite) return own;
    for (SpriteRenderer* s : object.get_components_in_children<SpriteRenderer>(false))
        if (s->sprite && s->enabled()) return s;
    return nullptr;
}

} // namespace

std::optional<ScreenRect> sprite_screen_rect(const GameObject& object) {
    const SpriteRenderer* s = sprite_of(object);
    Camera* cam = Camera::main(object.world());
    if (!s || !cam) return std::nullopt;
    // Holds a value here, since sprite_of only returns renderers with a sprite set.
    Bounds b = *s->world_bounds();
    Projection p = cam->projection();
    // The screen's top left takes the largest world y.
    Vec2 top_left = p.to_screen(Vec2{b.min.x, b.max.y});
    Vec2 bottom_right = p.to_screen(Vec2{b.max.x, b.min.y});
    return ScreenRect{top_left.x, top_left.y, bottom_right.x - top_left.x,
                      bottom_right.y - top_left.y};
}

} // namespace eng
