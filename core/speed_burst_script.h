#pragma once

#include "platform/engine/calls.h"
#include "platform/engine/game_object.h"

namespace dw {

class Player;

// The hold-to-boost button: held long enough, it asks the character for a speed burst, once per
// press.
class SpeedBurstScript : public eng::Component {
  public:
    bool pointerDown = false;
    float pointerDownTimer = 0;
    eng::Ref<Player> player;

  private:
    float requiredHoldTime = 0.35f;

  public:
    eng::CallList onLongClick; // tested for presence only

    static void describe(eng::TypeBuilder<SpeedBurstScript>& t);

    void on_pointer_down() override { pointerDown = true; }
    void on_pointer_up() override;
    void start() override;
    void update() override;
};

} // namespace dw
