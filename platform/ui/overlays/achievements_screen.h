#pragma once

#include "platform/engine/input.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/press_hold.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

// One achievement as the achievements screen shows it.
struct AchievementView {
    std::string title;
    int progress = 0;
    int goal = 1;
    bool unlocked = false;
};

// Every achievement with its progress, as an in-game modal: a page of rows at a time, the
// unlocked ones marked; arrows (or Enter) page through them; CLOSE, Escape or a press outside
// the panel close it.
class AchievementsScreen {
  public:
    static constexpr size_t rows_shown = 9;

    void open(std::vector<AchievementView> items);
    void close();
    bool is_open() const { return open_; }
    size_t page() const { return page_; }
    size_t page_count() const;
    void next_page();
    void previous_page();
    const std::vector<AchievementView>& items() const { return items_; }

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
        ScreenRect footer;
        ScreenRect close;
    };
    Layout layout(const Screen& screen) const;
    std::optional<Control> control_at(Vec2 point, const Screen& screen) const;
    void act(Control control);
    void draw_rows(UiDrawList& list, const ScreenRect& area) const;

    bool open_ = false;
    std::vector<AchievementView> items_;
    size_t page_ = 0;
    PressHold<Control> hold_;
};

// A count short enough for a row: 950, 12.5K, 300K, 1M.
std::string short_count(int value);

} // namespace eng
