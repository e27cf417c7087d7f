#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// A shot flying from where it was let go to the point it was aimed at, in `flightTime` seconds;
// it lies there afterwards.
class ShotFlight : public eng::Component {
  public:
    eng::Vec3 target;
    float flightTime = 0.3f;

    static void describe(eng::TypeBuilder<ShotFlight>& t);

    void start() override;
    void update() override;

  private:
    eng::Vec3 from_;
    float flown_ = 0;
};

} // namespace dw
