#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"
#include "platform/render/bounds.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct Sprite;

// Draws a sprite centred on its object, through the object's full world placement: rotation
// turns it, a negative scale mirrors it. Sorted by layer and order (see draw_order.h).
class SpriteRenderer : public Component {
  public:
    const Sprite* sprite = nullptr;
    Color color;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::string material; // "" draws the sprite as it is; see material.h for the named tints
    Vec2 size;            // world units; a part of 0 takes the sprite's own

    static void describe(TypeBuilder<SpriteRenderer>& t);

    // Width and height in the object's local units, before its scale.
    Vec2 local_size() const;
    // The quad's corners in the world: top left, top right, bottom right, bottom left of the
    // picture as it appears in the file, so a mirrored sprite has its corners swapped.
    std::array<Vec2, 4> world_corners() const;
    // The box around the transformed quad; none without a sprite. Kept from one call to the next
    // while the object's placement, the sprite, its size and its flips stay as they were.
    std::optional<Bounds> world_bounds() const;

    ~SpriteRenderer() override;

  private:
    friend class Visibility;
    friend class DrawOrder;
    // Whether world_bounds() would make the bounds again (or give other ones) than last time.
    bool bounds_stale() const {
        return placement_.moved || bounds_key_ != BoundsKey{sprite, size, flipX, flipY};
    }
    // world_bounds() without its copy: the kept bounds, made again only when stale.
    const Bounds* kept_bounds() const {
        if (!sprite) return nullptr;
        if (bounds_stale()) world_bounds();
        return &bounds_;
    }
    bool seen_ = false; // set by the visibility pass: whether a camera saw it at its last test
    // Whether seen_ answers for the bounds as they are and the views of the last test.
    bool view_tested_ = false;
    // The kept world bounds, and what they were made from. The placement is not read again
    // until the transform says it moved, which it does from the first read on.
    struct Placement : MoveListener {
        bool listening = false;
        bool moved = true;
        void on_moved() override { moved = true; }
    };
    struct BoundsKey {
        const Sprite* sprite = nullptr;
        Vec2 size;
        bool flip_x = false;
        bool flip_y = false;
        bool operator==(const BoundsKey&) const = default;
    };
    mutable Placement placement_;
    mutable BoundsKey bounds_key_;
    mutable Bounds bounds_;
    // Where the last draw order update put this sprite, and which update that was.
    std::uint64_t draw_pass_ = 0;
    size_t draw_rank_ = 0;
};

} // namespace eng
