#include "app/board_reporting.h"

#include "platform/automation/replay.h"

namespace app {

void BoardReporting::run_began() {
    // The day is read as the run begins: a run started before midnight is still that day's.
    daily_start_ = eng::Random(eng::daily_seed(calendar_.today())).state();
    client_.run_started();
}

void BoardReporting::run_kept(const eng::Replay& replay) {
    bool daily = replay.mode == "normal" && replay.seed.a == daily_start_.a &&
                 replay.seed.b == daily_start_.b;
    client_.run_finished(eng::replay_text(replay), replay.result.distance, replay.result.stars,
                         daily);
}

void BoardReporting::log_problems(eng::Log& log) {
    if (auto problem = client_.take_new_problem()) log.warning("shared boards: " + *problem);
}

} // namespace app
