#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace eng {
struct Sprite;
class UiImage;
} // namespace eng

namespace dw {

// The start screen's switch that shows or hides the best run's ghost: each press stores the other
// choice at once, and the icon shows the stored one. It is always there, whether or not a best
// run exists yet, so that a replay's presses land on the same screen as they were played on.
class GhostSwitch : public eng::Component {
  public:
    eng::Ref<eng::UiImage> icon;
    const eng::Sprite* icon_on = nullptr;
    const eng::Sprite* icon_off = nullptr;

    static void describe(eng::TypeBuilder<GhostSwitch>& t);

    void start() override;
    void toggle();

  private:
    void show(bool on);
};

} // namespace dw
