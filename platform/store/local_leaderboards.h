#pragma once

#include "platform/store/database.h"
#include "platform/store/utc_time.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct LeaderboardRow {
    std::int64_t score = 0;
    std::string player;
    std::string date; // UTC, "2024-05-01T12:30:05Z"

    bool operator==(const LeaderboardRow&) const = default;
};

// Scores kept on the device, by board number. Each board keeps only what its screen shows: its
// best rows and each player's best, in memory (so queries never wait on the disk) and in the
// database, which drops every other row as a submission arrives, so the stored data stays the
// same size however many runs end. Equal scores rank in the order they were submitted.
class LocalLeaderboards {
  public:
    explicit LocalLeaderboards(Database& database,
                               WallClock clock = std::chrono::system_clock::now);

    // Returns the row as kept, to name it to `replace`.
    LeaderboardRow submit(int board, std::int64_t score, std::string player);
    // The row `earlier` gives way to a new one of `score`: a run that does better than its own
    // earlier row keeps one row, its best.
    LeaderboardRow replace(int board, const LeaderboardRow& earlier, std::int64_t score);
    // The best `n` rows of a board, best first; at most `kept` rows.
    std::vector<LeaderboardRow> top(int board, int n) const;
    std::optional<std::int64_t> best(int board, std::string_view player) const;

    static constexpr int kept = 10;

  private:
    void remember(int board, LeaderboardRow row);

    Database& database_;
    WallClock clock_;
    std::map<int, std::vector<LeaderboardRow>> best_rows_;
    std::map<int, std::map<std::string, std::int64_t, std::less<>>> player_best_;
};

} // namespace eng
