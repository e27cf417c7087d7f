/*
 * Puts scores on the local boards and builds the leaderboard screen's pages from them, followed by
 * the shared boards' pages while a client is attached. Opening the screen shows what the client
 * already holds and asks it for newer boards; update_shared_boards, called again and again,
 * refills the open screen once answers have come. begin_run changes how scores are stored: from
 * then on a run keeps one row per board.
 */
#include "platform/services/game_services.h"

#include "platform/engine/log.h"
#include "platform/engine/platform_record.h"
#include "platform/services/board_client.h"
#include "platform/store/local_leaderboards.h"
#include "platform/ui/overlays/leaderboards_screen.h"

namespace eng {

static_assert(GameServices::rows_shown <= LocalLeaderboards::kept,
              "the boards keep every row their screen shows");

GameServices::GameServices(LocalLeaderboards& boards, LeaderboardsScreen& screen,
                           PlatformRecord& record, Log& log, std::vector<std::string> board_names,
                           std::string player)
    : boards_(boards), screen_(screen), record_(record), log_(log),
      board_names_(std::move(board_names)), player_(std::move(player)) {}

// Succeeds whenever the player name isn't empty; done is optional and runs before this returns.
void GameServices::sign_in(std::function<void(bool)> done) {
    signed_in_ = !player_.empty();
    record_.add("signIn", {{"player", player_}, {"success", signed_in_}});
    log_.info(signed_in_ ? "game services: signed in as " + player_
                         : "game services: sign-in failed: no player name");
    if (done) done(signed_in_);
}

void GameServices::submit_score(int64_t score, int board) {
    bool known = board >= 0 && board < static_cast<int>(board_names_.size());
    // Recorded before the check, so a score for an unknown board still shows up, with stored
    // false.
    record_.add("leaderboardSubmissions", {{"board", board}, {"score", score}, {"stored", known}});
    if (!known) {
        log_.warning("game services: no leaderboard " + std::to_string(board) + "; score " +
                     std::to_string(score) + " not kept");
        return;
    }
    // Until the first begin_run, each score gets a row of its own.
    if (!run_rows_) {
        boards_.submit(board, score, player_);
        return;
    }
    // Within a run only a higher score changes the board: 300, 200, 500 stores 300, ignores 200,
    // then replaces the 300 row by 500. The row replace returns is kept, as the next replacement
    // starts from it.
    auto earlier = run_rows_->find(board);
    if (earlier == run_rows_->end())
        run_rows_->emplace(board, boards_.submit(board, score, player_));
    else if (score > earlier->second.score)
        earlier->second = boards_.replace(board, earlier->second, score);
}

// Forgets which rows the previous run wrote, so they stay on the boards and the next score adds a
// new one.
void GameServices::begin_run() {
    run_rows_.emplace();
}

void GameServices::show_leaderboards() {
    std::vector<LeaderboardView> shown = views();
    PlatformRecord::Entry entry = {{"boards", shown.size()}, {"player", player_}};
    if (shared_) entry.emplace_back("shared", shared_shown(shown));
    record_.add("leaderboardScreen", std::move(entry));
    screen_.open(std::move(shown));
    if (shared_) shared_->refresh(shared_keys()); // fresher on the next opening
}

// What the shared boards' pages show, as the screen numbers their rows: a dump can then tell
// who a player sees beside them.
Json GameServices::shared_shown(const std::vector<LeaderboardView>& views) {
    Json shown = Json::array();
    for (const LeaderboardView& view : views) {
        if (!view.shared) continue;
        Json rows = Json::array();
        for (size_t i = 0; i < view.top.size(); ++i)
            rows.push_back(
                {{"rank", i + 1}, {"player", view.top[i].player}, {"score", view.top[i].score}});
        shown.push_back({{"name", view.name},
                         {"rows", std::move(rows)},
                         {"ownBest", view.own_best ? Json(*view.own_best) : Json(nullptr)},
                         {"ownRank", view.own_rank ? Json(*view.own_rank) : Json(nullptr)}});
    }
    return shown;
}

void GameServices::update_shared_boards() {
    // views() brings shared_shown_ up to date, so each refill ends this condition until another
    // fetch is counted.
    if (!shared_ || !screen_.is_open() || shared_->boards_fetched() == shared_shown_) return;
    screen_.refill(views());
}

std::vector<LeaderboardView> GameServices::views() {
    std::vector<LeaderboardView> views;
    for (size_t i = 0; i < board_names_.size(); ++i) {
        int board = static_cast<int>(i);
        LeaderboardView view;
        view.name = board_names_[i];
        for (const LeaderboardRow& row : boards_.top(board, rows_shown))
            view.top.push_back(
                {row.score, row.player, row.date.substr(0, 10), {}}); // the day is enough
        view.own_best = boards_.best(board, player_);
        views.push_back(std::move(view));
    }
    if (shared_) add_shared_views(views);
    return views;
}

// The keys follow board_names_ with "daily" last; add_shared_views matches names to keys by this
// order.
std::vector<std::string> GameServices::shared_keys() const {
    std::vector<std::string> keys;
    for (size_t i = 0; i < board_names_.size(); ++i)
        keys.push_back(std::to_string(i));
    keys.push_back("daily");
    return keys;
}

// Only the pointer is kept, so the client must outlive its use here or be detached with null.
// Detaching also takes the race callback off the screen, because that callback uses shared_
// without checking it.
void GameServices::share_boards(BoardClient* client) {
    shared_ = client;
    if (!client) {
        screen_.on_race(nullptr);
        return;
    }
    screen_.on_race([this](const std::string& run) {
        record_.add("raceAsked", {{"run", run}});
        screen_.set_loading(true);
        shared_->download_replay(run);
    });
}

void GameServices::add_shared_views(std::vector<LeaderboardView>& views) {
    // Read before the boards are copied: a fetch counted meanwhile leaves the numbers different
    // and brings another refill, where reading it last could miss that fetch.
    shared_shown_ = shared_->boards_fetched();
    std::vector<std::string> keys = shared_keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        LeaderboardView view;
        // There is one more key than names: with 3 names, index 3 is the daily board and takes the
        // fixed title.
        view.name = i < board_names_.size() ? board_names_[i] : std::string("Today's run");
        view.shared = true;
        // A board the client has no answer for still gets its page, without rows.
        if (auto board = shared_->board(keys[i])) {
            for (const SharedBoardRow& row : board->top)
                view.top.push_back({row.score, row.name, "", row.digest});
            view.own_best = board->score;
            view.own_rank = board->rank;
        }
        views.push_back(std::move(view));
    }
}

} // namespace eng
