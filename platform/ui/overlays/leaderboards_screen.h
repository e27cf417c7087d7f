#pragma once

#include "platform/engine/input.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/press_hold.h"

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
class LeaderboardsScreen {
  public:
    static constexpr size_t rows_shown = 10;

    void open(std::vector<LeaderboardView> boards);
    void close();
    bool is_open() const { return open_; }
    size_t page() const { return page_; }
    size_t page_count() const { return boards_.size(); }
    void next_page();
    void previous_page();
    const std::vector<LeaderboardView>& boards() const { return boards_; }

    bool handle_press(Vec2 point, const Screen& screen);
    bool handle_release(Vec2 point, const Screen& screen);
    void draw(UiDrawList& list, const Screen& screen) const;

  private:
    enum class Control { Previous, Next, Close };
    struct Layout {
        ScreenRect panel;
        ScreenRect heading;
        ScreenRect previous;
        ScreenRect next;
        ScreenRect rows;
        ScreenRect own_best;
        ScreenRect close;
    };
    Layout layout(const Screen& screen) const;
    std::optional<Control> control_at(Vec2 point, const Screen& screen) const;
    void act(Control control);
    void draw_rows(UiDrawList& list, const ScreenRect& area) const;

    bool open_ = false;
    std::vector<LeaderboardView> boards_;
    size_t page_ = 0;
    PressHold<Control> hold_; // a press began on the screen, over one of its controls or none
};

} // namespace eng
