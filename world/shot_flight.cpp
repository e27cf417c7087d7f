#include "world/shot_flight.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void ShotFlight::describe(eng::TypeBuilder<ShotFlight>& t) {
    t.field("target", &ShotFlight::target).field("flightTime", &ShotFlight::flightTime);
}

void ShotFlight::start() {
    from_ = transform().position();
}

void ShotFlight::update() {
    flown_ += world().time().delta;
    float t = flightTime > 0 ? flown_ / flightTime : 1.0f;
    transform().set_position(eng::lerp_clamped(from_, target, t));
}

} // namespace dw
