#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace dw {

class Player;

// The chaser: a snow groomer that drives after the character once the run is on, a little slower
// than the character slides, and never more than `maxLag` behind. A character that keeps moving
// stays ahead of it; one that stands still (crashed, or exhausted) is caught.
class EnemyTruck : public eng::Component {
  public:
    float speed = 2;
    float maxLag = 6;

    static void describe(eng::TypeBuilder<EnemyTruck>& t);

    void start() override;
    void update() override;

  private:
    eng::Ref<Player> player;
};

} // namespace dw
