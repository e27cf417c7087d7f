#pragma once

#include "app/run_recording.h"
#include "platform/services/board_client.h"

namespace app {

// Every run the player plays goes to the shared boards, when a board server is set: its start
// as it begins, its replay once it is kept, through the board client's outbox.
class BoardReporting final : public RunListener {
  public:
    explicit BoardReporting(eng::BoardClient::Settings settings) : client_(std::move(settings)) {}

    void run_began() override { client_.run_started(); }
    void run_kept(const eng::Replay& replay) override;
    eng::BoardClient& client() { return client_; }

  private:
    eng::BoardClient client_;
};

} // namespace app
