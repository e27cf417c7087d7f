#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// The leaderboards button: the platform's screen of every leaderboard.
class LaunchGameCenter : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<LaunchGameCenter>& t);

    void launch_game_center();
};

} // namespace dw
