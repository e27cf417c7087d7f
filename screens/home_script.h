#pragma once

#include "platform/engine/game_object.h"

namespace eng {
class AudioSource;
}

namespace dw {

// The home screen: it undoes a pause left over from a run, starts its music when sound is on, and
// its play button starts a run.
class HomeScript : public eng::Component {
  public:
    eng::Ref<eng::AudioSource> themeMusic;

    static void describe(eng::TypeBuilder<HomeScript>& t);

    void start() override;
    void PlayGame() { world().load_scene(1); }
};

} // namespace dw
