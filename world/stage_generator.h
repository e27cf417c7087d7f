#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/scene_data.h"

#include <vector>

namespace dw {

// Makes one copy of a randomly chosen stage layout where it stands, once, when it is created.
class stagegenerator : public eng::Component {
  public:
    std::vector<const eng::SceneData*> objects;

    static void describe(eng::TypeBuilder<stagegenerator>& t);

    void start() override;
};

} // namespace dw
