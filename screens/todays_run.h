#pragma once

#include "platform/engine/game_object.h"

namespace dw {

// The "Today's run" button of the home screen: a run on the UTC day's seed, the slope every
// player rides that day. It is offered with or without a board server: the day's slope is the
// same offline, and with a server set the run is also claimed for the daily board.
class TodaysRun : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<TodaysRun>& t);

    void play_todays_run();
};

} // namespace dw
