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
    void start() override { set_up_for_all_visible_objects(); }

    void set_up_for_all_visible_objects();
    void visible_object_disappear();

    const std::vector<eng::Ref<eng::SpriteRenderer>>& sprites() const { return visible_objects; }
    int disappeared() const { return objects_disappear; }

  private:
    std::vector<eng::Ref<eng::SpriteRenderer>> visible_objects;
    int objects_disappear = 0;
    bool gathered_ = false;
};

} // namespace dw
