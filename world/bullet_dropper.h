#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/scene_data.h"

namespace eng {
class AudioSource;
}

namespace dw {

class Player;

// Sits on the drone: while the run is on, leaves a shot where the drone hovers, one every
// `dropInterval` seconds. The drone keeps ahead of the character, so the shots lie in its path.
class BulletDropper : public eng::Component {
  public:
    const eng::SceneData* bullet = nullptr;
    float dropInterval = 2;
    float sinceDrop = 0;
    eng::AudioSource* dropSound = nullptr;

    static void describe(eng::TypeBuilder<BulletDropper>& t);

    void start() override;
    void update() override;

  private:
    Player* player = nullptr;
};

} // namespace dw
