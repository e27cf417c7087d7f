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
    const eng::SceneData* objectToSpawn = nullptr;
    float spawnInterval = 1;

  private:
    eng::Ref<eng::Collider> spawnArea;

  public:
    static void describe(eng::TypeBuilder<AutoObjectSpawner>& t);

    void start() override { turnONSnowballs(); }
    void turnONSnowballs();
    eng::Routine SpawnObject();
};

} // namespace dw
