#pragma once

#include "server/sql_connection.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

struct Player {
    std::int64_t id = 0;
    std::string name;
};

// A place on a board: players rank by score, higher first; an equal score ranks in the order it
// was reached.
struct Standing {
    std::int64_t rank = 0;
    std::int64_t player = 0;
    std::string name;
    std::int64_t score = 0;
    std::string digest; // the ranked run that made this best; empty on a board of sums
};

struct RunStart {
    std::int64_t started_ms = 0;
    std::optional<std::int64_t> ended_ms; // when the game said the run ended, if it did
    std::string committed;                // the replay's SHA-256 the game gave with its end
    std::string day;                      // the UTC day it started, "2027-01-01"
};

// A ranked run, kept by its replay's digest so that sending it again changes nothing.
struct Submission {
    std::string digest;
    std::int64_t player = 0;
    std::string mode;
    std::string day;
    std::int64_t distance = 0;
    std::int64_t stars = 0;
    bool ranked = false;
    std::string reason; // why it does not rank; empty when it does (only ranked runs are kept)
    std::int64_t at_ms = 0;
};

// What a ranked run does to one board: a new best, or (lifetime boards) an addition.
struct ScoreChange {
    std::string board;
    std::int64_t score = 0;
    bool adds = false;
};

// Everything the server keeps, on either back end. Calls may come from any thread.
class BoardStore {
  public:
    explicit BoardStore(std::unique_ptr<SqlConnection> connection);

    Player add_player(std::string_view name, std::string_view token_hash, std::int64_t now_ms);
    std::optional<Player> player_with_token(std::string_view token_hash);

    std::int64_t start_run(std::int64_t player, std::int64_t now_ms, std::string_view day);
    std::optional<RunStart> run_start(std::int64_t run, std::int64_t player);
    // The first end heard counts; false when the run is not this player's.
    bool end_run(std::int64_t run, std::int64_t player, std::int64_t now_ms,
                 std::string_view committed);

    // Every replay a player sent, with the answer and how often it came: what a player sees of
    // their runs that did not rank, and how a client's resending shows.
    struct Received {
        std::string digest;
        bool ranked = false;
        std::string reason;
        std::int64_t times = 0;
    };
    void note_received(std::int64_t player, const Submission& verdict);
    std::vector<Received> received(std::int64_t player, std::int64_t n);

    std::optional<Submission> submission(std::string_view digest);
    enum class Recorded { stored, duplicate, start_used };
    // Stores a ranked run, uses up its start and changes the boards, all in one transaction.
    // Nothing changes when the digest is already stored (`earlier` then holds it) or when the
    // run's start was used by another replay meanwhile.
    // A ranked run's replay is kept with it, for others to race.
    Recorded record(const Submission& run, std::string_view replay, std::int64_t run_start,
                    const std::vector<ScoreChange>& changes, Submission& earlier);

    // The replay of a ranked run; none for a digest never ranked.
    std::optional<std::string> replay(std::string_view digest);

    std::vector<Standing> top(std::string_view board, std::int64_t n);
    std::optional<Standing> standing(std::string_view board, std::int64_t player);
    // About `n` places around a player's own (`own` is that place), read from the index on both
    // sides of it rather than counted off from the top.
    std::vector<Standing> around(std::string_view board, const Standing& own, std::int64_t n);
    // `n` places from rank `first` (1 is the best).
    std::vector<Standing> from_rank(std::string_view board, std::int64_t first, std::int64_t n);

  private:
    std::optional<Submission> submission_locked(std::string_view digest);

    std::mutex mutex_;
    std::unique_ptr<SqlConnection> db_;
};

// "sqlite:FILE" or a PostgreSQL address ("postgresql://..." or "postgres://..."); throws SqlError
// naming what is wrong.
std::unique_ptr<SqlConnection> open_database(std::string_view address);

} // namespace board
