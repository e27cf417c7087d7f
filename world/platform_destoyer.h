#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// Sits on every slope segment and removes it once it lies above the point that trails the view.
class PlatformDestoyer : public eng::Component {
  public:
    eng::Ref<eng::GameObject> platformDestructionPoint;

    static void describe(eng::TypeBuilder<PlatformDestoyer>& t) {
        t.field("platformDestructionPoint", &PlatformDestoyer::platformDestructionPoint);
    }

    void start() override { platformDestructionPoint = world().find("platformDestructionPoint"); }
    void update() override;
};

} // namespace dw
