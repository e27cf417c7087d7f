#pragma once

#include "platform/engine/component.h"

namespace dw {

// How to play, on the start screen of the first run ever: shown in place of the plain "tap to
// start" card until the first tap, then never again (a stored key), unless the home screen
// asks for it back.
class FirstRunHint : public eng::Component {
  public:
    eng::Ref<eng::GameObject> hint;
    eng::Ref<eng::GameObject> card;

    static void describe(eng::TypeBuilder<FirstRunHint>& t);

    void start() override;
    void update() override;

  private:
    bool showing_ = false;
};

// The home screen's way back to the hint: the next run starts with it.
class HowToPlayButton : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<HowToPlayButton>& t);

    void show_how_to_play();
};

} // namespace dw
