#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace eng {
class Collider;
}

namespace dw {

// A shot flying from where it was let go to the point it was aimed at, in `flightTime` seconds;
// it lies there afterwards. Its trigger area counts only from the moment it lands: the drone
// trails the character, so a shot in flight passes over it, and only one lying ahead is a threat
// a turn can dodge.
class ShotFlight : public eng::Component {
  public:
    eng::Vec3 target;
    float flight_time = 0.3f;

    static void describe(eng::TypeBuilder<ShotFlight>& t);

    void start() override;
    void update() override;

  private:
    eng::Vec3 from_;
    eng::Ref<eng::Collider> area_;
    float flown_ = 0;
};

} // namespace dw
