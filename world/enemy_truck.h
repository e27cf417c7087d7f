#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace dw {

class Player;

// The chaser: a snow groomer that drives after the character once the run is on, a little slower
// than the character slides, and never more than `maxLag` behind. It halts while the character
// lies crashed or exhausted: driving onto the wreck would crash the run a second time, in the
// middle of the continue's countdown.
class EnemyTruck : public eng::Component {
  public:
    float speed = 2;
    float max_lag = 6;

    static void describe(eng::TypeBuilder<EnemyTruck>& t);

    void start() override;
    void update() override;
    // Back to the most it may lag behind the character, as if it had just been outrun.
    void drop_back();

  private:
    eng::Ref<Player> player;
};

} // namespace dw
