#pragma once

#include "platform/engine/game_object.h"

namespace dw {

class Stage;

// Sits on each sprite of a stage: when the sprite leaves the view it tells its stage and switches
// its own object off.
class VisibleObj : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<VisibleObj>& t);

    void on_became_invisible() override;
    void set_stage(Stage* s) { stage = s; }
    Stage* owner_stage() const { return stage.get(); }

  private:
    bool belong_to_stage = true;
    eng::Ref<Stage> stage;
};

} // namespace dw
