/*
 * Advances the position and the picture's angle each frame, each by its rate times the frame's
 * delta.
 */
#include "world/snowball_roll.h"

namespace dw {

void SnowballRoll::describe(eng::TypeBuilder<SnowballRoll>& t) {
    t.field("velocity", &SnowballRoll::velocity)
        .field("spin", &SnowballRoll::spin)
        .field("ball", &SnowballRoll::ball);
}

void SnowballRoll::update() {
    float dt = world().time().delta;
    // A velocity.y of -4 over a 0.05 s frame moves it by -0.2; z stays.
    transform().set_position(transform().position() +
                             eng::Vec3{velocity.x * dt, velocity.y * dt, 0});
    if (ball) ball->set_local_rotation(ball->local_rotation() + spin * dt);
}

} // namespace dw
