#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/scene_data.h"

namespace dw {

// Lays slope segments downhill, one step apart, while the point that leads the view lies below.
class PlatformGenerator : public eng::Component {
  public:
    const eng::SceneData* thePlatform = nullptr;
    eng::Ref<eng::Transform> generationPoint;
    float distanceBetween = 0;

    static void describe(eng::TypeBuilder<PlatformGenerator>& t);

    void start() override;
    void update() override;

  private:
    float platformLength = 0;
};

} // namespace dw
