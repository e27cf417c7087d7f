/*
 * Moves its object by velocity times frame time, so the path does not depend on the frame rate,
 * and turns the picture alone, leaving the object's own rotation as it is.
 */
#include "world/drift.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void Drift::describe(eng::TypeBuilder<Drift>& t) {
    t.field("velocity", &Drift::velocity)
        .field("spin", &Drift::spin)
        .field("eitherWay", &Drift::either_way)
        .field("picture", &Drift::picture)
        .optional("a drift with no picture to turn (a bubble) keeps upright");
}

void Drift::start() {
    // One draw decides both signs: velocity {2, -3} with spin 90 becomes {-2, -3} with spin -90.
    if (either_way && world().random().value() < 0.5f) {
        velocity.x = -velocity.x;
        spin = -spin;
    }
}

void Drift::update() {
    float dt = world().time().delta;
    transform().set_position(transform().position() +
                             eng::Vec3{velocity.x * dt, velocity.y * dt, 0});
    if (picture) picture->set_local_rotation(picture->local_rotation() + spin * dt);
}

} // namespace dw
