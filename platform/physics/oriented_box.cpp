/*
 * Takes a snapshot of a collider's box for overlap tests; take a new one after the collider moves.
 */
#include "platform/physics/oriented_box.h"

#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace eng {

OrientedBox oriented_box_of(const Collider& c) {
    float r = deg_to_rad(c.transform().rotation());
    Vec2 size = c.world_size();
    return {c.world_center(), {size.x / 2, size.y / 2}, std::cos(r), std::sin(r)};
}

} // namespace eng
