#include "world/keep_distance.h"

namespace dw {

namespace {

eng::Vec3 flat(const eng::Vec3& v) {
    return {v.x, v.y, 0};
}

} // namespace

eng::Vec3 keep_distance_step(const eng::Vec3& self, const eng::Vec3& target,
                             const KeepDistance& band, float frame_time) {
    float d = eng::distance_xy(self, target);
    float step = band.speed * frame_time;
    // The tests run in this order, so with the band's edges crossed (retreat beyond stopping) a
    // follower exactly at the stopping distance backs off.
    if (d > band.stopping_distance) return eng::move_toward(flat(self), flat(target), step);
    if (d < band.stopping_distance && d > band.retreat_distance) return self;
    if (d < band.retreat_distance) {
        if (d == 0.0f) return flat(self);
        eng::Vec3 away = flat(self) - flat(target);
        return flat(self) + away * (step / d);
    }
    return self;
}

} // namespace dw
