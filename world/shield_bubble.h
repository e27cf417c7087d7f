#pragma once

#include "platform/engine/component.h"

namespace eng {
class AudioSource;
class Collider;
} // namespace eng

namespace dw {

class Player;

// The shown shield: while the character's shield is on, whatever would hurt it and touches the
// bubble is stopped at the bubble. A snowball or a shot bursts, an obstacle is passed through,
// a chaser is pushed back; each with a knock of sound and a quick swell of the bubble.
class ShieldBubble : public eng::Component {
  public:
    eng::Ref<Player> player;
    // The bubble's picture, which swells at each block; the guard area is the disc inside its
    // rim, mostly clear, so it sits on an object of its own.
    eng::Ref<eng::Transform> bubble;
    eng::Ref<eng::AudioSource> block_sound;
    // How far a chaser below the character (the yeti) is pushed on down the slope.
    float push_back_distance = 2.5f;

    static void describe(eng::TypeBuilder<ShieldBubble>& t);

    void start() override;
    void on_enable() override;
    void on_trigger_enter(eng::Collider& other) override;

  private:
    void push_back(eng::GameObject& chaser);
    eng::Routine swell();
};

} // namespace dw
