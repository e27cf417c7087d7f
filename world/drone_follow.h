#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace eng {
class AudioSource;
}

namespace dw {

// The drone: keeps within a band of distances from the character, humming unless the sound is
// off. A drone made in casual mode removes itself on the next frame.
class DroneFollow : public eng::Component {
  public:
    float speed = 0;
    float stopping_distance = 0;
    float retreat_distance = 0;
    eng::Ref<eng::AudioSource> drone_audio;

    static void describe(eng::TypeBuilder<DroneFollow>& t);

    void start() override;
    void update() override;
    eng::Routine casual_mode_drone_off();

  private:
    eng::Ref<eng::Transform> player;
};

} // namespace dw
