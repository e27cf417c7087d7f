#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// Removes a short-lived hazard (a shot, a snowball) once its time is up, or as soon as it is
// switched off (a shot the character has run into), so that a long run does not pile them up.
// With `goneInCasualMode` it also goes on the first frame that finds casual mode on: hiding the
// chaser group stops the drone and the spawner, but not what they had already let loose.
class Lifetime : public eng::Component {
  public:
    float seconds = 10;
    bool gone_in_casual_mode = false;

    static void describe(eng::TypeBuilder<Lifetime>& t);

    void start() override { start_routine(expire()); }
    void update() override;
    void on_disable() override { remove(); }

  private:
    eng::Routine expire();
    void remove();
};

} // namespace dw
