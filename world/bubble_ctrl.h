#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// Sits on every shield bubble: a bubble lives 14 seconds, and none lives in casual mode.
class BubbleControl : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<BubbleControl>& t);

    void start() override;
    void update() override;
    eng::Routine destroy_bubble();

  private:
    bool casual_mode() const;
};

} // namespace dw
