/*
 * Shows a list of achievements nine to a page, inside the frame that PagedPanel draws. Opening
 * stores the items and tells the base how many pages they fill; each draw then asks the base for
 * its layout and current page and puts the matching slice of items into the rows. The footer
 * counts over the whole list, not the page.
 */
#include "platform/ui/overlays/achievements_screen.h"

#include "platform/ui/overlays/overlay_look.h"
#include "platform/ui/overlays/text_layout.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

constexpr Color unlocked_row{1.0f, 0.93f, 0.72f, 1.0f};
constexpr Color unlocked_text{0.55f, 0.33f, 0.0f, 1.0f};

} // namespace

std::string short_count(int value) {
    char out[32];
    // Small and negative values are written in full. Above that, 12500 gives 12.5K, 300999 gives
    // 300K because the integer division drops the rest, and 1234567 gives 1.23M.
    if (value < 10000) return std::to_string(value);
    if (value < 100000) {
        std::snprintf(out, sizeof out, "%.1fK", value / 1000.0);
    } else if (value < 1000000) {
        std::snprintf(out, sizeof out, "%dK", value / 1000);
    } else {
        std::snprintf(out, sizeof out, "%.3gM", value / 1000000.0);
    }
    return out;
}

void AchievementsScreen::open(std::vector<AchievementView> items) {
    items_ = std::move(items);
    // Rounds up: 9 items give 17 / 9 = 1 page and 10 give 18 / 9 = 2. An empty list still gets one
    // page. The count must come from items_, as the argument has been moved from.
    PagedPanel::open(std::max<size_t>(1, (items_.size() + rows_shown - 1) / rows_shown));
}

void AchievementsScreen::draw_rows(UiDrawList& list, const ScreenRect& area) const {
    float row_h = area.h / static_cast<float>(rows_shown);
    // Rows 40 high get a font of 18; from about 44.4 upwards it stays at 20.
    float font = std::min(20.0f, row_h * 0.45f);
    // Wide enough for "999K / 1M" or the mark of an unlocked one.
    float progress_w = 10 * glyph_width_factor * font;
    size_t first = page() * rows_shown;
    // The last page may be short, so the end is the smaller of the list's size and a full page.
    for (size_t i = first; i < std::min(items_.size(), first + rows_shown); ++i) {
        const AchievementView& a = items_[i];
        float y = area.y + static_cast<float>(i - first) * row_h;
        ScreenRect row{area.x, y + 2, area.w, row_h - 4};
        if (a.unlocked) draw_panel(list, row, unlocked_row, look::button_radius / 2);
        // Three gaps are taken off: before the title, between the two texts and after the
        // progress, so the two boxes never overlap.
        ScreenRect title{row.x + look::gap, row.y, row.w - progress_w - 3 * look::gap, row.h};
        ScreenRect progress{row.x + row.w - progress_w - look::gap, row.y, progress_w, row.h};
        draw_text(list, title, a.title, font, a.unlocked ? unlocked_text : look::title_text,
                  TextAlign::Left);
        std::string count = a.unlocked ? std::string("\xE2\x9C\x93 UNLOCKED")
                                       : short_count(a.progress) + " / " + short_count(a.goal);
        draw_text(list, progress, count, font, a.unlocked ? unlocked_text : look::body_text,
                  TextAlign::Right);
    }
}

void AchievementsScreen::draw(UiDrawList& list, const Screen& screen) const {
    if (!is_open()) return;
    PagedPanel::Layout l = draw_frame(list, screen);
    draw_text(list, l.heading, "ACHIEVEMENTS", 24, look::title_text);
    draw_rows(list, l.rows);
    size_t unlocked = static_cast<size_t>(std::count_if(
        items_.begin(), items_.end(), [](const AchievementView& a) { return a.unlocked; }));
    draw_text(list, l.footer,
              std::to_string(unlocked) + " OF " + std::to_string(items_.size()) + " UNLOCKED", 20,
              look::title_text, TextAlign::Left);
    draw_page_count(list, l);
}

} // namespace eng
