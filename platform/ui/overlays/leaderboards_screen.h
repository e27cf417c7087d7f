#pragma once

#include "platform/ui/overlays/paged_panel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// One board as the leaderboards screen shows it: its best entries, best first, and the local
// player's own best.
struct LeaderboardView {
    struct Entry {
        int64_t score = 0;
        std::string player;
        std::string date;
    };
    std::string name;
    std::vector<Entry> top;
    std::optional<int64_t> own_best;
    std::optional<int64_t> own_rank; // on a shared board, the player's place among everyone
    bool shared = false;             // everyone's board (from the board server), not the device's
};

// The leaderboards screen as an in-game modal: one board at a time with its best ten (rank,
// player, score, date) and the player's own best; arrows page through the boards; CLOSE, Escape
// or a press outside the panel close it.
class LeaderboardsScreen : public PagedPanel {
  public:
    static constexpr size_t rows_shown = 10;

    LeaderboardsScreen() : PagedPanel(rows_shown) {}
    void open(std::vector<LeaderboardView> boards);
    const std::vector<LeaderboardView>& boards() const { return boards_; }
    void draw(UiDrawList& list, const Screen& screen) const;

  private:
    void draw_rows(UiDrawList& list, const ScreenRect& area) const;

    std::vector<LeaderboardView> boards_;
};

} // namespace eng
