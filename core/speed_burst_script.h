#pragma once

#include "platform/engine/calls.h"
#include "platform/engine/game_object.h"

namespace dw {

class Player;

// The hold-to-boost button: held long enough, it asks the character for a speed burst, once per
// press.
class SpeedBurstScript : public eng::Component {
  public:
    bool pointer_down = false;
    float pointer_down_timer = 0;
    eng::Ref<Player> player;

  private:
    float required_hold_time = 0.35f;

  public:
    eng::CallList on_long_click; // tested for presence only

    static void describe(eng::TypeBuilder<SpeedBurstScript>& t);

    void on_pointer_down() override { pointer_down = true; }
    void on_pointer_up() override;
    void start() override;
    void update() override;
};

} // namespace dw
