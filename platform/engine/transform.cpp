/*
 * Works out world placement on demand: a change marks this transform and those below it stale and
 * tells their listeners, and the next read rebuilds matrix, rotation and scale together from the
 * parent's. The world setters turn their value into the parent's space and pass it to the local
 * setters, so marking happens in one place.
 */
#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"

namespace eng {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

const Affine& Transform::world_matrix() const {
    if (stale_) {
        Transform* p = parent();
        // Reading the parent's matrix first also refreshes its world rotation and scale, which the
        // next lines read directly.
        world_ = p ? p->world_matrix() * local_matrix() : local_matrix();
        world_rotation_ = p ? p->world_rotation_ + local_rotation_ : local_rotation_;
        world_scale_ =
            p ? Vec3{p->world_scale_.x * local_scale_.x, p->world_scale_.y * local_scale_.y,
                     p->world_scale_.z * local_scale_.z}
              : local_scale_;
        ++version_;
        stale_ = false;
    }
    return world_;
}

void Transform::moved() {
    if (stale_) return;
    // Set before the calls below, so a listener that reads the placement gets the new one.
    stale_ = true;
    for (MoveListener* l : few_listeners_)
        if (l) l->on_moved();
    for (MoveListener* l : more_listeners_)
        l->on_moved();
    for (GameObject* child : owner_.children())
        child->transform().moved();
}

void Transform::add_move_listener(MoveListener& listener) {
    for (MoveListener*& slot : few_listeners_)
        if (!slot) {
            slot = &listener;
            return;
        }
    more_listeners_.push_back(&listener);
}

void Transform::remove_move_listener(MoveListener& listener) {
    for (MoveListener*& slot : few_listeners_)
        if (slot == &listener) {
            // The slot is emptied, not closed up; a later add reuses it, and moved() skips it.
            slot = nullptr;
            return;
        }
    std::erase(more_listeners_, &listener);
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->world_matrix().apply(local_position_) : local_position_;
}

void Transform::set_position(const Vec3& world) {
    Transform* p = parent();
    set_local_position(p ? p->world_matrix().inverse().apply(world) : world);
}

float Transform::rotation() const {
    world_matrix();
    return world_rotation_;
}

void Transform::set_rotation(float world_degrees) {
    Transform* p = parent();
    // Under a parent at 30 degrees, a world rotation of 90 is stored as 60.
    set_local_rotation(p ? world_degrees - p->rotation() : world_degrees);
}

Vec3 Transform::lossy_scale() const {
    world_matrix();
    return world_scale_;
}

Vec3 Transform::right() const {
    float r = deg_to_rad(rotation());
    return {std::cos(r), std::sin(r), 0};
}

} // namespace eng
