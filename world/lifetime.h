#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// Removes a short-lived hazard (a shot, a snowball) once its time is up, or as soon as it is
// switched off (a shot the character has run into), so that a long run does not pile them up.
class Lifetime : public eng::Component {
  public:
    float seconds = 10;

    static void describe(eng::TypeBuilder<Lifetime>& t);

    void start() override { start_routine(expire()); }
    void on_disable() override { remove(); }

  private:
    eng::Routine expire();
    void remove();
};

} // namespace dw
