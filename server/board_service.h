#pragma once

#include "server/board_store.h"
#include "server/rate_limiter.h"
#include "server/replay_facts.h"
#include "server/run_verifier.h"

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace board {

struct Answer {
    int status = 200;
    nlohmann::json body;
};

struct ServiceRules {
    ReplayBounds replay;
    double submissions_per_minute = 30;
    double sign_ins_per_minute = 10; // from one address
    // A run's frame times must add up to the wall time the server saw from its start to its
    // submission, give or take this ratio and this many seconds (sending, the game-over panel).
    double slow_ratio = 1.15;
    double slack_seconds = 10;
};

// The board server's calls, apart from HTTP: each takes what the request carried and answers a
// status and a JSON body. A refusal always says why.
class BoardService {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    BoardService(BoardStore& store, RunVerifier& verifier, std::string scenes_digest,
                 ServiceRules rules, Clock clock = std::chrono::system_clock::now);

    Answer sign_in(const nlohmann::json& body, std::string_view address = "");
    Answer start_run(std::string_view token);
    Answer end_run(std::string_view token, const nlohmann::json& body);
    Answer submit(std::string_view token, const nlohmann::json& body);
    Answer my_runs(std::string_view token);
    Answer board(std::string_view board, std::string_view day, std::int64_t n);
    Answer around(std::string_view token, std::string_view board, std::string_view day,
                  std::int64_t n);
    Answer run(std::string_view digest);
    // A ranked run's replay as it was sent, for racing it; none for any other digest.
    std::optional<std::string> replay(std::string_view digest);
    Answer daily();

  private:
    std::optional<Player> player_of(std::string_view token);
    // The verdict on a replay new to the server; nullopt with `failure` set when the server
    // itself could not judge it.
    std::optional<Submission> judge(const Player& player, const nlohmann::json& body,
                                    const ReplayFacts& facts, std::string_view text,
                                    std::string& failure);
    std::int64_t now_ms() const;
    Answer submit_as(const Player& player, const nlohmann::json& body);

    BoardStore& store_;
    RunVerifier& verifier_;
    std::string scenes_digest_;
    ServiceRules rules_;
    Clock clock_;
    RateLimiter rate_;
    RateLimiter sign_in_rate_;
};

} // namespace board
