#pragma once

#include "app/run_recording.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/services/board_client.h"
#include "platform/services/daily_seed.h"

namespace app {

// Every run the player plays goes to the shared boards, when a board server is set: its start
// as it begins, its replay once it is kept, through the board client's outbox. A run begun on
// the day's seed in the normal mode is also claimed for the daily board.
class BoardReporting final : public RunListener {
  public:
    BoardReporting(eng::BoardClient::Settings settings, const eng::Calendar& calendar)
        : client_(std::move(settings)), calendar_(calendar) {}

    void run_began() override;
    void run_kept(const eng::Replay& replay) override;
    eng::BoardClient& client() { return client_; }
    // What went wrong with the boards since the last frame (a refused run, a server gone) goes
    // to the log, from the main thread.
    void log_problems(eng::Log& log);

  private:
    eng::BoardClient client_;
    const eng::Calendar& calendar_;
    eng::Random::State daily_start_; // where the draws of the day a run began on start
};

} // namespace app
