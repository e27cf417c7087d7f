#pragma once

#include "platform/engine/game_object.h"

#include <vector>

namespace eng {
class SpriteRenderer;
}

namespace dw {

// One layout of scenery, pickups and obstacles. It switches itself off once every one of its
// sprites has left the view, and shows them all again when switched back on.
class Stage : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<Stage>& t);

    void on_enable() override;
    void start() override { SetUpForAllVisibleObjects(); }

    void SetUpForAllVisibleObjects();
    void VisibleObjectDisappear();

    const std::vector<eng::Ref<eng::SpriteRenderer>>& sprites() const { return visibleObjects; }
    int disappeared() const { return objectsDisappear; }

  private:
    std::vector<eng::Ref<eng::SpriteRenderer>> visibleObjects;
    int objectsDisappear = 0;
    bool gathered_ = false;
};

} // namespace dw
