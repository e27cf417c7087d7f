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
    eng::Ref<eng::UiText> uiText;
    float mainTimer = 10;

  public:
    float timer = 0;
    bool canCount = true;
    bool doOnce = false;
    eng::Ref<eng::GameObject> shieldUI;

    static void describe(eng::TypeBuilder<BubbleShieldTimer>& t);

    void start() override { timer = mainTimer; }
    void update() override;
    void resetBubbleTimer();
};

} // namespace dw
