/*
 * Turns a box's size, offset and object transform into world-space shapes, and tells the
 * registered physics when its body may be out of date. The shapes are worked out afresh on each
 * call. Waking joins the physics; after that, setters, moves and switching on or off only flag the
 * box, and its body catches up at the next step.
 */
#include "platform/physics/collider.h"

#include "platform/engine/game_object.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/box_registry.h"

#include <cmath>

namespace eng {

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("size", &Collider::size_)
        .field("offset", &Collider::offset_)
        .field("isTrigger", &Collider::is_trigger_);
}

Collider::~Collider() {
    // Does nothing after on_destroy, since leaving the physics clears physics_.
    detach();
}

void Collider::set_size(Vec2 size) {
    size_ = size;
    changed();
}

void Collider::set_offset(Vec2 offset) {
    offset_ = offset;
    changed();
}

Vec2 Collider::world_center() const {
    const Transform& tf = transform();
    Vec3 pos = tf.position();
    Vec3 scale = tf.lossy_scale();
    float r = deg_to_rad(tf.rotation());
    float cs = std::cos(r), sn = std::sin(r);
    // The offset scales with the object, sign included: a mirrored object mirrors its box.
    float ox = offset_.x * scale.x, oy = offset_.y * scale.y;
    // Scaled first, then turned: offset (1, 0) at scale (2, 1) and 90 degrees lands (0, 2) from
    // the object.
    return {pos.x + cs * ox - sn * oy, pos.y + sn * ox + cs * oy};
}

Vec2 Collider::world_size() const {
    Vec3 scale = transform().lossy_scale();
    return {std::abs(size_.x * scale.x), std::abs(size_.y * scale.y)};
}

WorldBounds Collider::world_bounds() const {
    Vec2 c = world_center();
    Vec2 s = world_size();
    float r = deg_to_rad(transform().rotation());
    float cs = std::abs(std::cos(r)), sn = std::abs(std::sin(r));
    // Absolute cosine and sine keep the extents from cancelling: a 4 by 2 box at 90 degrees gives
    // hx 1, hy 2.
    float hx = 0.5f * (cs * s.x + sn * s.y);
    float hy = 0.5f * (sn * s.x + cs * s.y);
    return {{c.x - hx, c.y - hy}, {c.x + hx, c.y + hy}};
}

std::array<Vec2, 4> Collider::world_corners() const {
    Vec2 c = world_center();
    Vec2 h = world_size();
    h = {h.x / 2, h.y / 2};
    float r = deg_to_rad(transform().rotation());
    float cs = std::cos(r), sn = std::sin(r);
    auto at = [&](float x, float y) { return Vec2{c.x + cs * x - sn * y, c.y + sn * x + cs * y}; };
    return {at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y), at(-h.x, -h.y)};
}

void Collider::awake() {
    if (auto* physics = world().services().find<BoxRegistry>()) physics->attach(*this);
}

void Collider::on_enable() {
    changed();
}

void Collider::on_disable() {
    // The box stays joined; the next sync disables its body, which drops its contacts.
    changed();
}

void Collider::on_destroy() {
    detach();
}

void Collider::on_moved() {
    changed();
}

void Collider::changed() {
    // Null until the box joins; changes made before then are not lost, as attach flags the box
    // itself.
    if (physics_) physics_->changed(*this);
}

void Collider::detach() {
    if (physics_) physics_->detach(*this);
}

} // namespace eng
