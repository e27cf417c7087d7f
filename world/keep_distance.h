#pragma once

#include "platform/engine/math.h"

namespace dw {

// The band a follower keeps from its target: it closes in beyond `stoppingDistance`, backs off
// inside `retreatDistance`, and holds still between them.
struct KeepDistance {
    float speed = 0;
    float stopping_distance = 0;
    float retreat_distance = 0;
};

// One frame of keep-distance following, measured in the plane. Returns where the follower
// stands after the frame; a move puts it at depth 0.
eng::Vec3 keep_distance_step(const eng::Vec3& self, const eng::Vec3& target,
                             const KeepDistance& band, float frame_time);

} // namespace dw
