#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace eng {
class SortingGroup;
}

namespace dw {

class Player;

// Hops one unit left or right at random, with a short pause between hops, and never past the
// slope's sides; drawn in front of the character when the character is higher up the slope.
class Yeti : public eng::Component {
  private:
    eng::Ref<Player> player;
    eng::Ref<eng::SortingGroup> sorting_group;
    eng::Vec3 start_pos;
    eng::Vec3 end_pos;
    float start_time_move = 0;
    int direction = 1;
    bool can_move = false;
    bool prepare_to_move = true;

  public:
    static constexpr float bound = 2.55f;

    static void describe(eng::TypeBuilder<Yeti>& t);

    void start() override;
    void on_enable() override;
    void update() override;
    eng::Routine wait_to_move();

    bool hopping() const { return can_move; }
    // Moved by `by`, a hop under way included, so the hop does not pull it back.
    void shift(eng::Vec3 by);

  private:
    void set_depth(int order);
};

} // namespace dw
