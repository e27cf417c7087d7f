#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_data.h"

namespace eng {
class AudioSource;
}

namespace dw {

class Player;

// Sits on the drone: while the run is on, lets a shot go every `dropInterval` seconds, aimed at
// the point `lead` units ahead of the character on the diagonal it is sliding along. The drone
// trails the character, so a shot is only a threat when aimed ahead of it; a flip to the other
// diagonal always gets clear of it.
class BulletDropper : public eng::Component {
  public:
    const eng::SceneData* bullet = nullptr;
    float drop_interval = 2;
    float lead = 3;
    float since_drop = 0;
    eng::Ref<eng::AudioSource> drop_sound;

    static void describe(eng::TypeBuilder<BulletDropper>& t);

    void start() override;
    void update() override;

  private:
    eng::Ref<Player> player;
};

} // namespace dw
