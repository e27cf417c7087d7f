#include "app/board_reporting.h"

#include "platform/automation/replay.h"

namespace app {

void BoardReporting::run_kept(const eng::Replay& replay) {
    client_.run_finished(eng::replay_text(replay), replay.result.distance, replay.result.stars,
                         false);
}

} // namespace app
