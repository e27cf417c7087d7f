#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace eng {
class UiImage;
} // namespace eng

namespace dw {

// Shows on the boost button whether a boost is there to be used: full colour when one is ready,
// greyed while none is. The "hold to boost" words that come with a ready boost stand for a few
// seconds of play, then leave the slope clear; the lit button still says it.
class BoostButtonLook : public eng::Component {
  public:
    eng::Ref<eng::UiImage> face;
    eng::Color ready_color{1, 0.45f, 0.2f, 0.92f};
    eng::Color waiting_color{0.45f, 0.5f, 0.55f, 0.55f};
    eng::Ref<eng::GameObject> hint;
    float hint_seconds = 3;

    static void describe(eng::TypeBuilder<BoostButtonLook>& t);

    void update() override;

  private:
    float hint_shown_for_ = 0;
};

} // namespace dw
