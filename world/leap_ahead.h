#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace dw {

// Brings a hazard that stands still on the slope back into play: once it lies `margin` above the
// view, it is moved `step` units further downhill, below the view. A yeti is moved only between
// hops, since a hop holds on to the height it started at.
class LeapAhead : public eng::Component {
  public:
    eng::Ref<eng::Transform> view;
    float margin = 7;
    float step = 40;

    static void describe(eng::TypeBuilder<LeapAhead>& t);

    void update() override;
};

} // namespace dw
