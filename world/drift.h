#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace dw {

// Carries a loose object across the slope at a steady velocity, turning its picture as it goes:
// a snowball rolling down, a bubble floating down faster than the character slides, so that one
// dropped behind the character passes it. With `eitherWay` the sideways part of the velocity
// (and the turn) is mirrored at random on set-up.
class Drift : public eng::Component {
  public:
    eng::Vec2 velocity;               // world units per second
    float spin = 0;                   // degrees per second, counter-clockwise, at that velocity
    bool either_way = false;          // mirror velocity and spin at random on set-up
    eng::Ref<eng::Transform> picture; // the picture that turns

    static void describe(eng::TypeBuilder<Drift>& t);

    void start() override;
    void update() override;
};

} // namespace dw
