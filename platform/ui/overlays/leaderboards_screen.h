#pragma once

#include "platform/ui/overlays/paged_panel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// One board as the leaderboards screen shows it: its best entries, best first, and the local
// player's own best.
struct LeaderboardView {
    struct Entry {
        int64_t score = 0;
        std::string player;
        std::string date;
        std::string race; // the run behind it, to race; empty when there is none to race
    };
    std::string name;
    std::vector<Entry> top;
    std::optional<int64_t> own_best;
    std::optional<int64_t> own_rank; // on a shared board, the player's place among everyone
    bool shared = false;             // everyone's board (from the board server), not the device's
};

// The leaderboards screen as an in-game modal: one board at a time with its best ten (rank,
// player, score, date) and the player's own best; arrows page through the boards; CLOSE, Escape
// or a press outside the panel close it. A shared board whose best run can be raced has a RACE
// button beside CLOSE, for its best row that has a run behind it or the row the player chose
// (by a press on it, or the ring and Enter), which is marked.
class LeaderboardsScreen : public PagedPanel {
  public:
    static constexpr size_t rows_shown = 10;
    using RaceAsked = std::function<void(const std::string& run)>;

    LeaderboardsScreen() : PagedPanel(rows_shown) {}
    void open(std::vector<LeaderboardView> boards);
    // Newer rows for the boards shown, on the same page.
    void refill(std::vector<LeaderboardView> boards);
    const std::vector<LeaderboardView>& boards() const { return boards_; }
    void draw(UiDrawList& list, const Screen& screen) const;

    // Who hears RACE (none: no RACE button).
    void on_race(RaceAsked asked) { race_asked_ = std::move(asked); }
    // While a run to race downloads, RACE says so and asks for nothing more.
    void set_loading(bool loading) { loading_ = loading; }
    bool loading() const { return loading_; }
    // The row of the page shown that RACE races; none when the page has no run to race.
    std::optional<size_t> race_row() const;

  protected:
    std::optional<std::string> action_label() const override;
    void act_on_page() override;
    std::vector<size_t> choosable_rows() const override;
    void choose_row(size_t row) override;

  private:
    void draw_rows(UiDrawList& list, const ScreenRect& area) const;

    std::vector<LeaderboardView> boards_;
    RaceAsked race_asked_;
    bool loading_ = false;
    std::optional<std::pair<size_t, size_t>> chosen_; // page and row
};

} // namespace eng
