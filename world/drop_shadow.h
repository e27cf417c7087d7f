#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

#include <string>

namespace dw {

// A shadow for a sprite: a copy of its picture in a material of its own, drawn just behind it and
// a little offset. The picture is copied once, at creation.
class DropShadow : public eng::Component {
  public:
    eng::Vec3 shadow_offset{-0.1f, -0.1f, 0};
    std::string material_name;

    static void describe(eng::TypeBuilder<DropShadow>& t);

    void start() override;
    void update() override;

  private:
    eng::Ref<eng::GameObject> _shadow;
};

} // namespace dw
