#pragma once

#include "platform/store/outbox.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct SharedBoardRow {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t score = 0;
    std::string digest; // the ranked run behind this place, to race; empty when none is
};

// A ranked run's replay asked for to race it, as the download stands.
struct ReplayDownload {
    enum class State { loading, ready, failed } state = State::loading;
    std::string digest;
    std::string replay;  // once ready
    std::string problem; // once failed: what the player is told
};

// One board as the server last answered: its best rows and the player's own place.
struct SharedBoard {
    std::vector<SharedBoardRow> top;
    std::optional<std::int64_t> rank;
    std::optional<std::int64_t> score;
};

// The game's side of the shared leaderboards. It signs in once (the token is kept with the
// outbox), tells the server when a run starts, and sends each finished run's replay through the
// outbox, so a run played offline or while the server is down goes out later and none is lost;
// the server counts a replay sent twice once. Everything that touches the network or the disk
// happens on the client's own thread: the calls below only hand over and never wait.
class BoardClient {
  public:
    struct Settings {
        std::string url;              // http or https, without a trailing slash
        std::filesystem::path outbox; // the outbox's file
        std::string player;           // the display name to sign in with
        std::chrono::milliseconds first_retry{500};
        std::chrono::milliseconds longest_retry{30000};
    };

    explicit BoardClient(Settings settings);
    ~BoardClient(); // what was handed over is in the outbox before this returns
    BoardClient(const BoardClient&) = delete;
    BoardClient& operator=(const BoardClient&) = delete;

    void run_started();
    void run_finished(std::string replay, std::int64_t distance, std::int64_t stars, bool daily);
    // Asks for these boards ("0" to "5", "daily") to be fetched again.
    void refresh(std::vector<std::string> boards);
    std::optional<SharedBoard> board(const std::string& key) const;
    // Counts the answers to board fetches, so that a screen showing them knows to look again.
    std::int64_t boards_fetched() const { return boards_fetched_.load(); }
    // Asks for a ranked run's replay (its digest as a board row gives it); a download asked for
    // before replaces the one under way.
    void download_replay(std::string digest);
    // The download once it is over (ready or failed), handed over once; none while it loads.
    std::optional<ReplayDownload> take_download();
    bool downloading() const;

    bool signed_in() const { return signed_in_.load(); }
    // Runs handed over, or left in the outbox by an earlier session, and not yet answered by the
    // server; none until the client's thread has read the outbox.
    std::optional<std::int64_t> waiting() const {
        if (!outbox_read_) return std::nullopt;
        return waiting_.load();
    }
    std::string last_problem() const;
    // The latest problem, once, if one came since the last call: cheap enough to ask each frame.
    std::optional<std::string> take_new_problem();

  private:
    struct Job {
        enum class Kind { start, finish, refresh, download } kind;
        std::string replay;
        std::int64_t distance = 0, stars = 0;
        bool daily = false;
        std::vector<std::string> boards;
        std::string digest; // the run whose replay is asked for
    };

    void work();
    void take_jobs(std::deque<Job>& jobs);
    void file(Job& job, Outbox& outbox);
    bool ensure_signed_in(Outbox& outbox);
    // True when the oldest message was answered (and so left the outbox) or none waits.
    bool send_oldest(Outbox& outbox);
    void fetch(const std::vector<std::string>& boards);
    void download(const std::string& digest);
    void note(std::string problem);

    Settings settings_;
    std::string token_;
    std::optional<std::int64_t> run_id_; // the server's name for the run being played
    std::atomic<bool> signed_in_{false};
    std::atomic<std::int64_t> waiting_{0};
    std::atomic<std::int64_t> boards_fetched_{0};
    std::atomic<bool> outbox_read_{false};
    std::atomic<bool> closing_{false}; // stops the transfer under way
    bool boards_stale_ = true;         // fetched again once the outbox is empty

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::map<std::string, SharedBoard> boards_;
    std::optional<ReplayDownload> download_;
    std::string problem_;
    std::atomic<bool> new_problem_{false};
    std::thread worker_;
};

} // namespace eng
