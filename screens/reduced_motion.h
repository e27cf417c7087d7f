#pragma once

#include "platform/engine/game_object.h"

namespace eng {
class PrefsStore;
class UiText;
} // namespace eng

namespace dw {

// Whether the player asked for less motion on screen: no camera shake, and nothing else slowed
// or changed. A stored choice like every other, read when it is needed.
bool reduced_motion(const eng::PrefsStore& prefs);

// The switch for it, on the run screen's settings row and on the home screen: each press stores
// the other choice at once, and the label shows the stored one.
class ReducedMotionSwitch : public eng::Component {
  public:
    eng::Ref<eng::UiText> label;

    static void describe(eng::TypeBuilder<ReducedMotionSwitch>& t);

    void start() override;
    void toggle();

  private:
    void show(bool on);
};

} // namespace dw
