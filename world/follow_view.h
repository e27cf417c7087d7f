#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace dw {

// Keeps its object at a fixed height from the view as the view travels down the slope (the
// snowball spawner, just below the bottom edge).
class FollowView : public eng::Component {
  public:
    eng::Ref<eng::Transform> view;
    float height = 0;

    static void describe(eng::TypeBuilder<FollowView>& t);

    void late_update() override;
};

} // namespace dw
