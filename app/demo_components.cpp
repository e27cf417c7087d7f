/*
 * Moves an object, counts trigger touches and pointer presses, and registers the three components
 * under their Demo names.
 */
#include "app/demo_components.h"

#include "platform/physics/collider.h"

namespace demo {

void Slider::update() {
    // Velocity is per unit of time, not per frame: at x = 1 a delta of 0.02 moves the object 0.02.
    transform().set_position(transform().position() + velocity * world().time().delta);
}

void TouchCounter::start() {
    invoke_repeating("Blink", blinkInterval, blinkInterval);
}

void TouchCounter::on_trigger_enter(eng::Collider& other) {
    ++touches;
    lastTag = other.game_object().tag();
    start_routine(cool_down());
}

eng::Routine TouchCounter::cool_down() {
    cooledDown = false;
    co_await wait(1.0f);
    cooledDown = true;
}

void TapFlipper::update() {
    if (!world().input().pointer_went_down()) return;
    ++taps;
    eng::Vec3 s = transform().local_scale();
    // Only x changes sign, so a second press undoes the first.
    transform().set_local_scale({-s.x, s.y, s.z});
}

void register_demo_types(eng::TypeRegistry& types) {
    types.add<Slider>("DemoSlider");
    types.add<TouchCounter>("DemoTouchCounter");
    types.add<TapFlipper>("DemoTapFlipper");
}

} // namespace demo
