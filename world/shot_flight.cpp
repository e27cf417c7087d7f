/*
 * Moves an object in a straight line from its starting place to `target` over `flight_time`
 * seconds, keeping its collider off until arrival.
 */
#include "world/shot_flight.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace dw {

void ShotFlight::describe(eng::TypeBuilder<ShotFlight>& t) {
    t.field("target", &ShotFlight::target).field("flightTime", &ShotFlight::flight_time);
}

void ShotFlight::start() {
    from_ = transform().position();
    area_ = game_object().get_component<eng::Collider>();
    if (area_) area_->set_enabled(false);
}

void ShotFlight::update() {
    flown_ += world().time().delta;
    // A flight time of zero or less gives 1, so the shot lands on its first update.
    float t = flight_time > 0 ? flown_ / flight_time : 1.0f;
    transform().set_position(eng::lerp_clamped(from_, target, t));
    if (area_ && t >= 1) area_->set_enabled(true);
}

} // namespace dw
