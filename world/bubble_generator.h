#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_data.h"

namespace dw {

// Keeps within a band of distances from the character and drops a shield bubble where it
// stands, one every `StartTimeBtwShots` seconds. Not part of a casual run.
class BubbleGenerator : public eng::Component {
  public:
    float speed = 0;
    float stopping_distance = 0;
    float retreat_distance = 0;
    float time_between_shots = 0;
    float start_time_between_shots = 0;
    const eng::SceneData* projectile = nullptr;

    static void describe(eng::TypeBuilder<BubbleGenerator>& t);

    void start() override { restart(); }
    void update() override;
    void restart();

  private:
    bool casual_mode() const;
    eng::Ref<eng::Transform> player;
};

} // namespace dw
