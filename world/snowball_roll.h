#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// Rolls a snowball down the slope, turning its picture as it goes.
class SnowballRoll : public eng::Component {
  public:
    eng::Vec2 velocity;             // world units per second
    float spin = 0;                 // degrees per second
    eng::Transform* ball = nullptr; // the picture that turns

    static void describe(eng::TypeBuilder<SnowballRoll>& t);

    void update() override;
};

} // namespace dw
