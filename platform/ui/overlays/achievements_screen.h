#pragma once

#include "platform/ui/overlays/paged_panel.h"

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
class AchievementsScreen : public PagedPanel {
  public:
    static constexpr size_t rows_shown = 9;

    AchievementsScreen() : PagedPanel(rows_shown) {}
    void open(std::vector<AchievementView> items);
    const std::vector<AchievementView>& items() const { return items_; }
    void draw(UiDrawList& list, const Screen& screen) const;

  private:
    void draw_rows(UiDrawList& list, const ScreenRect& area) const;

    std::vector<AchievementView> items_;
};

// A count short enough for a row: 950, 12.5K, 300K, 1M.
std::string short_count(int value);

} // namespace eng
