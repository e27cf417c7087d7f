#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// The home screen: it undoes a pause left over from a run, and its play button starts a run.
class HomeScript : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<HomeScript>& t) {
        t.method("PlayGame", &HomeScript::PlayGame);
    }

    void start() override { world().set_time_scale(1); }
    void PlayGame() { world().load_scene(1); }
};

} // namespace dw
