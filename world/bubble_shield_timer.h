#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace eng {
class UiText;
}

namespace dw {

// The shield display: counts the shield's remaining seconds down on screen, shows "0.00" at the
// end and hides itself.
class BubbleShieldTimer : public eng::Component {
  private:
    eng::Ref<eng::UiText> ui_text;
    float main_timer = 10;

  public:
    float timer = 0;
    bool can_count = true;
    bool do_once = false;
    eng::Ref<eng::GameObject> shield_ui;

    static void describe(eng::TypeBuilder<BubbleShieldTimer>& t);

    void start() override { timer = main_timer; }
    void update() override;
    void reset_bubble_timer();
};

} // namespace dw
