#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// The leaderboards button: the platform's screen of every leaderboard.
class launchGameCenter : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<launchGameCenter>& t);

    void launchGC();
};

} // namespace dw
