#pragma once

#include "platform/engine/json_fwd.h"
#include "platform/store/local_leaderboards.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class BoardClient;
struct LeaderboardView;
class LeaderboardsScreen;
class LocalLeaderboards;
class Log;
class PlatformRecord;

// The game services of this build: the local player signs in, scores go to boards kept on the
// device, and the leaderboards screen shows them. Boards are numbered from 0; their display names
// are the program's to give.
class GameServices {
  public:
    static constexpr int rows_shown = 10;

    GameServices(LocalLeaderboards& boards, LeaderboardsScreen& screen, PlatformRecord& record,
                 Log& log, std::vector<std::string> board_names, std::string player);

    // Signs the local player in; `done` hears whether it worked, before this returns.
    void sign_in(std::function<void(bool)> done);
    bool signed_in() const { return signed_in_; }
    const std::string& player() const { return player_; }

    // Kept under the local player's name, signed in or not. A board that does not exist is
    // refused and logged.
    void submit_score(int64_t score, int board);
    // From here on the submissions are one run's: each board keeps one row of it, its best.
    // Until it is called, every submission keeps a row of its own.
    void begin_run();
    // Every board's best ten with dates, and the player's own best; with shared boards, their
    // best ten and the player's rank follow, as the board server last answered.
    void show_leaderboards();
    // The shared boards to show beside the local ones (none: only the local ones), whose ranked
    // runs the leaderboards screen offers to race: RACE asks the client for the run's replay.
    // The client must outlive these services or be unset first.
    void share_boards(BoardClient* client);
    // While the leaderboards screen is open, the shared boards the server has answered since are
    // shown at once, on the page the player is on.
    void update_shared_boards();

  private:
    void add_shared_views(std::vector<LeaderboardView>& views);
    std::vector<LeaderboardView> views();
    std::vector<std::string> shared_keys() const;
    static Json shared_shown(const std::vector<LeaderboardView>& views);

    LocalLeaderboards& boards_;
    LeaderboardsScreen& screen_;
    PlatformRecord& record_;
    Log& log_;
    std::vector<std::string> board_names_;
    std::string player_;
    bool signed_in_ = false;
    // The row each board keeps of the run under way, once a run has begun.
    std::optional<std::map<int, LeaderboardRow>> run_rows_;
    BoardClient* shared_ = nullptr;
    std::int64_t shared_shown_ = 0; // the client's fetches the screen shows
};

} // namespace eng
