#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_data.h"

namespace eng {
class Collider;
}

namespace dw {

// The snowball spawner: while active it puts a copy of its template at a random point of its own
// box, one every `spawnInterval` seconds.
class AutoObjectSpawner : public eng::Component {
  public:
    const eng::SceneData* object_to_spawn = nullptr;
    float spawn_interval = 1;

  private:
    eng::Ref<eng::Collider> spawn_area;

  public:
    static void describe(eng::TypeBuilder<AutoObjectSpawner>& t);

    void start() override { turn_on_snowballs(); }
    void turn_on_snowballs();
    eng::Routine spawn_object();
};

} // namespace dw
