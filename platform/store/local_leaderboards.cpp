/*
 * Ranks scores per board from two in-memory maps that the constructor fills from the database and
 * that answer `top` and `best` without a query. A submission queues its SQL and then applies the
 * same change to the maps, so both sides must follow one rule for order and trimming. `replace`
 * removes the old row from both and then goes through `submit`.
 */
#include "platform/store/local_leaderboards.h"

#include <algorithm>

namespace eng {

LocalLeaderboards::LocalLeaderboards(Database& database, WallClock clock)
    : database_(database), clock_(std::move(clock)) {
    // `remember` relies on each list being sorted; reading in order of place lets `push_back`
    // build it that way.
    database_.read("SELECT board, score, player, at FROM ("
                   "  SELECT *, ROW_NUMBER() OVER ("
                   "    PARTITION BY board ORDER BY score DESC, rowid ASC) AS place"
                   "  FROM scores) WHERE place <= ?1 ORDER BY board, place",
                   {std::int64_t{kept}}, [&](const SqlRow& row) {
                       best_rows_[static_cast<int>(row.integer(0))].push_back(
                           {row.integer(1), row.text(2), row.text(3)});
                   });
    // A player's best may rank below the first `kept` rows, so it can't be derived from
    // `best_rows_`.
    database_.read("SELECT board, player, MAX(score) FROM scores GROUP BY board, player", {},
                   [&](const SqlRow& row) {
                       player_best_[static_cast<int>(row.integer(0))][row.text(1)] = row.integer(2);
                   });
}

// Rows alike in every column may belong to other runs (kept in the order they came): the run's
// own is the latest of them.
LeaderboardRow LocalLeaderboards::replace(int board, const LeaderboardRow& earlier,
                                          std::int64_t score) {
    // With no matching row, MAX yields NULL, which equals no rowid, so nothing is deleted.
    database_.write("DELETE FROM scores WHERE rowid = (SELECT MAX(rowid) FROM scores"
                    " WHERE board = ?1 AND score = ?2 AND player = ?3 AND at = ?4)",
                    {std::int64_t{board}, earlier.score, earlier.player, earlier.date});
    std::vector<LeaderboardRow>& rows = best_rows_[board];
    auto last = std::find(rows.rbegin(), rows.rend(), earlier);
    // A reverse iterator's base lies one past its element: for a match at index 3, `last.base()`
    // is index 4 and `std::next(last).base()` is 3.
    if (last != rows.rend()) rows.erase(std::next(last).base());
    return submit(board, score, earlier.player);
}

LeaderboardRow LocalLeaderboards::submit(int board, std::int64_t score, std::string player) {
    // Taken once, since `replace` later finds the row by this exact text in both places.
    std::string date = utc_iso_time(clock_());
    database_.write("INSERT INTO scores(board, score, player, at) VALUES(?1, ?2, ?3, ?4)",
                    {std::int64_t{board}, score, player, date});
    // Only the rows the screen can show, and each player's best, are kept.
    database_.write("DELETE FROM scores WHERE board = ?1 AND rowid NOT IN ("
                    "  SELECT rowid FROM scores WHERE board = ?1"
                    "  ORDER BY score DESC, rowid ASC LIMIT ?2)"
                    " AND rowid NOT IN ("
                    "  SELECT rowid FROM (SELECT rowid, ROW_NUMBER() OVER ("
                    "    PARTITION BY player ORDER BY score DESC, rowid ASC) AS place"
                    "   FROM scores WHERE board = ?1) WHERE place = 1)",
                    {std::int64_t{board}, std::int64_t{kept}});
    LeaderboardRow row{score, std::move(player), std::move(date)};
    remember(board, row);
    return row;
}

// Ties go after their equals: 70 entering 90, 70, 50 lands at index 2. An index of 10 is off the
// list, but the player's best has been updated by then.
void LocalLeaderboards::remember(int board, LeaderboardRow row) {
    auto [it, fresh] = player_best_[board].try_emplace(row.player, row.score);
    if (!fresh) it->second = std::max(it->second, row.score);

    std::vector<LeaderboardRow>& rows = best_rows_[board];
    auto place = std::upper_bound(
        rows.begin(), rows.end(), row.score,
        [](std::int64_t score, const LeaderboardRow& r) { return score > r.score; });
    if (place - rows.begin() >= kept) return;
    rows.insert(place, std::move(row));
    if (rows.size() > static_cast<size_t>(kept)) rows.pop_back();
}

std::vector<LeaderboardRow> LocalLeaderboards::top(int board, int n) const {
    auto it = best_rows_.find(board);
    // A negative `n` must stop here, as the cast below would turn it into a huge count.
    if (it == best_rows_.end() || n <= 0) return {};
    size_t count = std::min(static_cast<size_t>(n), it->second.size());
    return {it->second.begin(), it->second.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::optional<std::int64_t> LocalLeaderboards::best(int board, std::string_view player) const {
    auto it = player_best_.find(board);
    if (it == player_best_.end()) return std::nullopt;
    auto p = it->second.find(player);
    if (p == it->second.end()) return std::nullopt;
    return p->second;
}

} // namespace eng
