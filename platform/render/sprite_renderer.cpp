/*
 * Works out where a sprite lies in the world and caches the box around it. local_size() feeds
 * world_corners(), which feeds world_bounds(); the box is recomputed only after a move or a change
 * to a field it depends on.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_builder.h"

#include <utility>

namespace eng {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("material", &SpriteRenderer::material)
        .field("size", &SpriteRenderer::size);
}

Vec2 SpriteRenderer::local_size() const {
    // Each axis is decided alone: a size of zero or less falls back to the sprite's own, or to 0
    // without one.
    if (!sprite) return {size.x > 0 ? size.x : 0, size.y > 0 ? size.y : 0};
    return {size.x > 0 ? size.x : sprite->width(), size.y > 0 ? size.y : sprite->height()};
}

std::array<Vec2, 4> SpriteRenderer::world_corners() const {
    Vec2 s = local_size();
    // A flip negates the half extent, so the picture's left corners land on the right; with width
    // 2 the top left goes to x = 1.
    float hx = (flipX ? -0.5f : 0.5f) * s.x;
    float hy = (flipY ? -0.5f : 0.5f) * s.y;
    Affine m = transform().world_matrix();
    auto at = [&](float x, float y) {
        Vec3 w = m.apply({x, y, 0});
        return Vec2{w.x, w.y};
    };
    return {at(-hx, hy), at(hx, hy), at(hx, -hy), at(-hx, -hy)};
}

SpriteRenderer::~SpriteRenderer() {
    if (placement_.listening) transform().remove_move_listener(placement_);
}

std::optional<Bounds> SpriteRenderer::world_bounds() const {
    if (!sprite) return std::nullopt;
    // Any new field that affects the corners must join this key, or changing it would return a
    // stale box.
    BoundsKey key{sprite, size, flipX, flipY};
    if (placement_.moved || key != bounds_key_) {
        if (!std::exchange(placement_.listening, true)) transform().add_move_listener(placement_);
        auto c = world_corners(); // reads the placement, so the next move is told
        bounds_ = Bounds::around({c[0], c[1], c[2], c[3]});
        bounds_key_ = key;
        placement_.moved = false;
    }
    return bounds_;
}

} // namespace eng
