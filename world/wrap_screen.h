#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace eng {
class Camera;
}

namespace dw {

// Keeps an object within the screen's width: gone past the left edge it comes back past the
// right one; gone past the right edge it is put back just inside it.
class WrapScreen : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<WrapScreen>& t);

    void start() override;
    void fixed_update() override;

  private:
    // Both hold the screen's width in pixels until the set-up measures the edges.
    float right_constraint = 540;
    float left_constraint = 540;
    float buffer = 1;
    eng::Ref<eng::Camera> cam;
    float distance_z = 0;
};

} // namespace dw
