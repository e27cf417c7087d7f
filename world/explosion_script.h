#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace dw {

class UiManager;

// Sits on the crash explosion; when the explosion has played, the game-over screen comes up.
class ExplosionScript : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<ExplosionScript>& t);

    void start() override;
    // Bound to the end of the explosion's animation; each call shows the screen again.
    void finish_explode();

  private:
    eng::Ref<UiManager> ui_manager;
};

} // namespace dw
