/*
 * Keeps players, run starts, verdicts, scores and replays in a SQL database, through one
 * connection guarded by one mutex. Public methods take the lock themselves or pass to one that
 * does; the mutex is not recursive, so a method holding it must not call another that locks. A
 * ranked run is written by record in a single transaction, which also uses up the run's start.
 * Places on a board follow score descending, then earlier time, then lower player id, and that
 * order is repeated in the index and in each ranking query, so it must change in all of them
 * together.
 */
#include "server/board_store.h"

#include "server/postgres_connection.h"
#include "server/sqlite_connection.h"

#include <algorithm>
#include <string>

namespace board {

namespace {

// An empty cell counts as 0, where stoll would throw.
std::int64_t number(const std::string& text) {
    return text.empty() ? 0 : std::stoll(text);
}

// The id column's definition is passed in because the databases spell a self-numbering key
// differently. The script runs at each opening and leaves existing tables as they are, so a column
// added here does not appear in a database made earlier.
std::string schema(std::string_view id) {
    std::string s;
    s += "CREATE TABLE IF NOT EXISTS players (id " + std::string(id) +
         ", name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE, created_ms BIGINT NOT NULL);";
    // The last two columns stay NULL until end_run fills them.
    s += "CREATE TABLE IF NOT EXISTS run_starts (id " + std::string(id) +
         ", player BIGINT NOT NULL, started_ms BIGINT NOT NULL, day TEXT NOT NULL,"
         " ended_ms BIGINT, committed TEXT);";
    s += "CREATE TABLE IF NOT EXISTS received (player BIGINT NOT NULL, digest TEXT NOT NULL,"
         " ranked INTEGER NOT NULL, reason TEXT NOT NULL, times BIGINT NOT NULL,"
         " at_ms BIGINT NOT NULL, PRIMARY KEY (player, digest));";
    s += "CREATE TABLE IF NOT EXISTS submissions (digest TEXT PRIMARY KEY, player BIGINT NOT NULL,"
         " mode TEXT NOT NULL, day TEXT NOT NULL, distance BIGINT NOT NULL, stars BIGINT NOT NULL,"
         " ranked INTEGER NOT NULL, reason TEXT NOT NULL, at_ms BIGINT NOT NULL);";
    // The key allows one row per player and board, and the upserts in record name it as their
    // conflict target.
    s += "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player BIGINT NOT NULL,"
         " score BIGINT NOT NULL, at_ms BIGINT NOT NULL, PRIMARY KEY (board, player));";
    // Holds rows in ranking order, so the top of a board can be read without sorting it.
    s += "CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC, at_ms, player);";
    // The run behind each best on a board of bests, and the replays of ranked runs, so that
    // others can race them.
    s += "CREATE TABLE IF NOT EXISTS best_runs (board TEXT NOT NULL, player BIGINT NOT NULL,"
         " digest TEXT NOT NULL, PRIMARY KEY (board, player));";
    s += "CREATE TABLE IF NOT EXISTS replays (digest TEXT PRIMARY KEY, replay TEXT NOT NULL);";
    return s;
}

// The left join keeps scores that have no run behind them, such as those on the summed boards;
// their digest comes back empty. The parameters are the board, the limit and the offset.
const char* const standing_columns =
    "SELECT s.player, p.name, s.score, r.digest FROM scores s JOIN players p ON p.id = s.player "
    "LEFT JOIN best_runs r ON r.board = s.board AND r.player = s.player "
    "WHERE s.board = ? ORDER BY s.score DESC, s.at_ms, s.player LIMIT ? OFFSET ?";

// The rank is not a column: callers count it from the position of the row. The indexes follow the
// column order of the ranking queries.
Standing standing_of(std::int64_t rank, const SqlRow& row) {
    return {rank, number(row[0]), row[1], number(row[2]), row[3]};
}

// The indexes follow the column list in submission_locked, so a column added there must be added
// here at the same place.
Submission submission_of(const SqlRow& row) {
    Submission s;
    s.digest = row[0];
    s.player = number(row[1]);
    s.mode = row[2];
    s.day = row[3];
    s.distance = number(row[4]);
    s.stars = number(row[5]);
    s.ranked = row[6] == "1";
    s.reason = row[7];
    s.at_ms = number(row[8]);
    return s;
}

} // namespace

BoardStore::BoardStore(std::unique_ptr<SqlConnection> connection) : db_(std::move(connection)) {
    db_->script(schema(db_->id_column()));
}

Player BoardStore::add_player(std::string_view name, std::string_view token_hash,
                              std::int64_t now_ms) {
    std::lock_guard lock(mutex_);
    auto rows = db_->query(
        "INSERT INTO players (name, token_hash, created_ms) VALUES (?, ?, ?) RETURNING id",
        {std::string(name), std::string(token_hash), now_ms});
    // The checked at() makes an insert that returned no row throw instead of reading past the end.
    return {number(rows.at(0).at(0)), std::string(name)};
}

std::optional<Player> BoardStore::player_with_token(std::string_view token_hash) {
    std::lock_guard lock(mutex_);
    auto rows =
        db_->query("SELECT id, name FROM players WHERE token_hash = ?", {std::string(token_hash)});
    if (rows.empty()) return std::nullopt;
    return Player{number(rows[0][0]), rows[0][1]};
}

std::int64_t BoardStore::start_run(std::int64_t player, std::int64_t now_ms, std::string_view day) {
    std::lock_guard lock(mutex_);
    auto rows =
        db_->query("INSERT INTO run_starts (player, started_ms, day) VALUES (?, ?, ?) RETURNING id",
                   {player, now_ms, std::string(day)});
    return number(rows.at(0).at(0));
}

std::optional<RunStart> BoardStore::run_start(std::int64_t run, std::int64_t player) {
    std::lock_guard lock(mutex_);
    // Asking for the player along with the run means a start opened by someone else is not found.
    auto rows =
        db_->query("SELECT started_ms, day, ended_ms, committed FROM run_starts WHERE id = ? AND "
                   "player = ?",
                   {run, player});
    if (rows.empty()) return std::nullopt;
    // The fields are in another order than the columns: the committed digest is column 3 and the
    // day column 1.
    RunStart start{number(rows[0][0]), std::nullopt, rows[0][3], rows[0][1]};
    // A NULL reads as empty text, so the end stays unset instead of becoming time 0.
    if (!rows[0][2].empty()) start.ended_ms = number(rows[0][2]);
    return start;
}

bool BoardStore::end_run(std::int64_t run, std::int64_t player, std::int64_t now_ms,
                         std::string_view committed) {
    std::lock_guard lock(mutex_);
    // The first end told is the one that counts. Both expressions see the row as it was before the
    // update, so the CASE still finds NULL although the same statement sets the time. After an end
    // at 5000 with digest A, a second at 9000 with digest B leaves 5000 and A, yet still returns
    // the id and counts as success.
    auto rows = db_->query("UPDATE run_starts SET committed = CASE WHEN ended_ms IS NULL THEN ? "
                           "ELSE committed END, ended_ms = COALESCE(ended_ms, ?) WHERE id = ? AND "
                           "player = ? RETURNING id",
                           {std::string(committed), now_ms, run, player});
    return !rows.empty();
}

void BoardStore::note_received(std::int64_t player, const Submission& verdict) {
    std::lock_guard lock(mutex_);
    // One row is kept for each player and digest. Sending a replay again raises its count by one
    // and replaces the verdict, so a refusal followed by a ranking shows as ranked, with times at
    // 2.
    db_->query("INSERT INTO received (player, digest, ranked, reason, times, at_ms) VALUES (?, ?, "
               "?, ?, 1, ?) ON CONFLICT (player, digest) DO UPDATE SET times = received.times + "
               "1, ranked = excluded.ranked, reason = excluded.reason, at_ms = excluded.at_ms",
               {player, verdict.digest, std::int64_t{verdict.ranked ? 1 : 0}, verdict.reason,
                verdict.at_ms});
}

std::vector<BoardStore::Received> BoardStore::received(std::int64_t player, std::int64_t n) {
    std::lock_guard lock(mutex_);
    auto rows = db_->query("SELECT digest, ranked, reason, times FROM received WHERE player = ? "
                           "ORDER BY at_ms DESC LIMIT ?",
                           {player, n});
    std::vector<Received> out;
    for (const SqlRow& r : rows)
        out.push_back({r[0], r[1] == "1", r[2], number(r[3])});
    return out;
}

// The caller must hold mutex_. record needs this form because it looks the digest up while it
// already has the lock, and locking again would hang.
std::optional<Submission> BoardStore::submission_locked(std::string_view digest) {
    auto rows = db_->query("SELECT digest, player, mode, day, distance, stars, ranked, reason, "
                           "at_ms FROM submissions WHERE digest = ?",
                           {std::string(digest)});
    if (rows.empty()) return std::nullopt;
    return submission_of(rows[0]);
}

std::optional<Submission> BoardStore::submission(std::string_view digest) {
    std::lock_guard lock(mutex_);
    return submission_locked(digest);
}

// Writes the run, its replay and its scores together or not at all. On a duplicate the stored run
// is copied into "earlier"; in the other cases that argument is left untouched.
BoardStore::Recorded BoardStore::record(const Submission& run, std::string_view replay,
                                        std::int64_t run_start,
                                        const std::vector<ScoreChange>& changes,
                                        Submission& earlier) {
    std::lock_guard lock(mutex_);
    db_->begin();
    try {
        if (auto stored = submission_locked(run.digest)) {
            db_->rollback();
            earlier = *stored;
            return Recorded::duplicate;
        }
        if (run.ranked) {
            // Deleting the start is what limits it to one ranked replay. A second replay naming
            // the same start finds no row to delete and is turned away before anything is written.
            auto used =
                db_->query("DELETE FROM run_starts WHERE id = ? AND player = ? RETURNING id",
                           {run_start, run.player});
            if (used.empty()) {
                db_->rollback();
                return Recorded::start_used;
            }
        }
        db_->query("INSERT INTO submissions (digest, player, mode, day, distance, stars, ranked, "
                   "reason, at_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {run.digest, run.player, run.mode, run.day, run.distance, run.stars,
                    std::int64_t{run.ranked ? 1 : 0}, run.reason, run.at_ms});
        // Replays are kept for ranked runs alone, which is why replay() finds none for other
        // digests.
        if (run.ranked)
            db_->query("INSERT INTO replays (digest, replay) VALUES (?, ?)",
                       {run.digest, std::string(replay)});
        for (const ScoreChange& c : changes) {
            // The first form adds to the player's sum; the second writes only a higher score.
            // Against a stored 500, a run of 620 replaces it and returns a row, while 450 or
            // another 500 returns none. An equal score thus keeps its older time and with it its
            // place among ties.
            const char* sql =
                c.adds ? "INSERT INTO scores (board, player, score, at_ms) VALUES (?, ?, ?, ?) "
                         "ON CONFLICT (board, player) DO UPDATE SET score = scores.score + "
                         "excluded.score, at_ms = excluded.at_ms RETURNING player"
                       : "INSERT INTO scores (board, player, score, at_ms) VALUES (?, ?, ?, ?) "
                         "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, "
                         "at_ms = excluded.at_ms WHERE excluded.score > scores.score "
                         "RETURNING player";
            // A returned row means the score was written, so the run's digest is put behind it
            // just in that case.
            bool new_best = !db_->query(sql, {c.board, run.player, c.score, run.at_ms}).empty();
            // A sum of runs has no one run behind it to race.
            if (new_best && !c.adds)
                db_->query("INSERT INTO best_runs (board, player, digest) VALUES (?, ?, ?) "
                           "ON CONFLICT (board, player) DO UPDATE SET digest = excluded.digest",
                           {c.board, run.player, run.digest});
        }
        db_->commit();
    } catch (...) {
        // Brings back the used start along with everything else, so the same submission can be
        // tried again, and the exception goes on to the caller.
        db_->rollback();
        throw;
    }
    return Recorded::stored;
}

std::vector<Standing> BoardStore::from_rank(std::string_view board, std::int64_t first,
                                            std::int64_t n) {
    std::lock_guard lock(mutex_);
    // Ranks count from 1 while the offset counts from 0; without this a smaller rank would give a
    // negative offset.
    if (first < 1) first = 1;
    auto rows = db_->query(standing_columns, {std::string(board), n, first - 1});
    // The number of rows already added gives each next rank: starting from 11, the third row gets
    // 11 + 2 = 13.
    std::vector<Standing> out;
    for (const SqlRow& r : rows)
        out.push_back(standing_of(first + static_cast<std::int64_t>(out.size()), r));
    return out;
}

std::vector<Standing> BoardStore::around(std::string_view board, const Standing& own,
                                         std::int64_t n) {
    std::lock_guard lock(mutex_);
    // A Standing does not carry the time of its score, which is needed to place the player among
    // equal scores.
    auto key = db_->query("SELECT at_ms FROM scores WHERE board = ? AND player = ?",
                          {std::string(board), own.player});
    if (key.empty()) return {};
    std::int64_t at = number(key[0][0]);
    // Up to half of the rows go above the player, fewer near the top. With n = 10, rank 50 gets 5
    // above and 5 from its own row down; rank 3 gets 2 above and 8 from its own row down. The
    // query for those above sorts upwards from the player, so that its limit keeps the nearest
    // ones and not the leaders.
    std::int64_t above = std::min(n / 2, own.rank - 1);
    // The range condition on the score bounds the index scan; the rest orders within a score.
    auto better = db_->query(
        "SELECT s.player, p.name, s.score, r.digest FROM (SELECT player, score, at_ms FROM scores "
        "WHERE board = ? AND score >= ? AND (score > ? OR at_ms < ? OR (at_ms = ? AND player < "
        "?)) ORDER BY score, at_ms DESC, player DESC LIMIT ?) s JOIN players p ON p.id = s.player "
        "LEFT JOIN best_runs r ON r.board = ? AND r.player = s.player "
        "ORDER BY s.score, s.at_ms DESC, s.player DESC",
        {std::string(board), own.score, own.score, at, at, own.player, above, std::string(board)});
    // The comparison on the player id includes equality here, so the player's own row comes first
    // in this part and is missing from the other.
    auto rest = db_->query(
        "SELECT s.player, p.name, s.score, r.digest FROM (SELECT player, score, at_ms FROM scores "
        "WHERE board = ? AND score <= ? AND (score < ? OR at_ms > ? OR (at_ms = ? AND player >= "
        "?)) ORDER BY score DESC, at_ms, player LIMIT ?) s JOIN players p ON p.id = s.player "
        "LEFT JOIN best_runs r ON r.board = ? AND r.player = s.player "
        "ORDER BY s.score DESC, s.at_ms, s.player",
        {std::string(board), own.score, own.score, at, at, own.player, n - above,
         std::string(board)});
    std::vector<Standing> out;
    // Counts back from the player's rank by the rows actually found: rank 50 with 5 rows above
    // starts at 45.
    std::int64_t rank = own.rank - static_cast<std::int64_t>(better.size());
    // These rows came nearest first, so they are walked backwards to list the best first.
    for (auto it = better.rbegin(); it != better.rend(); ++it)
        out.push_back(standing_of(rank++, *it));
    for (const SqlRow& r : rest)
        out.push_back(standing_of(rank++, r));
    return out;
}

std::optional<std::string> BoardStore::replay(std::string_view digest) {
    std::lock_guard lock(mutex_);
    auto rows = db_->query("SELECT replay FROM replays WHERE digest = ?", {std::string(digest)});
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
}

std::vector<Standing> BoardStore::top(std::string_view board, std::int64_t n) {
    return from_rank(board, 1, n);
}

std::optional<Standing> BoardStore::standing(std::string_view board, std::int64_t player) {
    std::lock_guard lock(mutex_);
    auto own = db_->query("SELECT s.score, s.at_ms, p.name FROM scores s JOIN players p ON p.id = "
                          "s.player WHERE s.board = ? AND s.player = ?",
                          {std::string(board), player});
    if (own.empty()) return std::nullopt;
    std::int64_t score = number(own[0][0]);
    std::int64_t at = number(own[0][1]);
    // The rank is one more than the number of players ahead, ties being settled by time and then
    // id: four ahead makes rank 5.
    auto ahead =
        db_->query("SELECT COUNT(*) FROM scores WHERE board = ? AND (score > ? OR (score = ? AND "
                   "(at_ms < ? OR (at_ms = ? AND player < ?))))",
                   {std::string(board), score, score, at, at, player});
    // The digest is left empty, as this query does not read best_runs; the rows from around()
    // carry it.
    return Standing{number(ahead.at(0).at(0)) + 1, player, own[0][2], score, {}};
}

std::unique_ptr<SqlConnection> open_database(std::string_view address) {
    // The seven characters of the prefix are cut off, so "sqlite:boards.db" opens boards.db. A
    // PostgreSQL address is passed on whole, since its prefix is part of the address.
    if (address.starts_with("sqlite:"))
        return std::make_unique<SqliteConnection>(std::string(address.substr(7)));
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return std::make_unique<PostgresConnection>(std::string(address));
    throw SqlError("--db must be sqlite:FILE or postgresql://...: got \"" + std::string(address) +
                   "\"");
}

} // namespace board
