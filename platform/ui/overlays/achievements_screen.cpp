#include "platform/ui/overlays/achievements_screen.h"

#include "platform/ui/overlays/overlay_look.h"
#include "platform/ui/overlays/text_layout.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

constexpr float widest_panel = 520;
constexpr float tallest_row = 52;
constexpr float footer_height = 40;
constexpr Color unlocked_row{1.0f, 0.93f, 0.72f, 1.0f};
constexpr Color unlocked_text{0.55f, 0.33f, 0.0f, 1.0f};

} // namespace

std::string short_count(int value) {
    char out[32];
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
    page_ = 0;
    hold_.forget_target();
    open_ = true;
}

void AchievementsScreen::close() {
    open_ = false;
    hold_.clear();
}

size_t AchievementsScreen::page_count() const {
    return std::max<size_t>(1, (items_.size() + rows_shown - 1) / rows_shown);
}

void AchievementsScreen::next_page() {
    page_ = (page_ + 1) % page_count();
}

void AchievementsScreen::previous_page() {
    page_ = (page_ + page_count() - 1) % page_count();
}

AchievementsScreen::Layout AchievementsScreen::layout(const Screen& screen) const {
    float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    float pad = look::padding, bh = look::button_height, gap = look::gap;
    Layout l;
    l.panel.w = std::min(sw - 2 * look::margin, widest_panel);
    float inner = l.panel.w - 2 * pad;
    float fixed = 2 * pad + bh + gap + gap + footer_height + gap + bh;
    float rows_h =
        std::min(static_cast<float>(rows_shown) * tallest_row, sh - 2 * look::margin - fixed);
    rows_h = std::max(rows_h, 0.0f);
    l.panel.h = fixed + rows_h;
    l.panel.x = (sw - l.panel.w) / 2;
    l.panel.y = std::max(0.0f, (sh - l.panel.h) / 2);

    float x = l.panel.x + pad, y = l.panel.y + pad;
    l.previous = {x, y, bh, bh};
    l.next = {x + inner - bh, y, bh, bh};
    l.heading = {x + bh + gap, y, inner - 2 * (bh + gap), bh};
    y += bh + gap;
    l.rows = {x, y, inner, rows_h};
    y += rows_h + gap;
    l.footer = {x, y, inner, footer_height};
    y += footer_height + gap;
    l.close = {x, y, inner, bh};
    return l;
}

std::optional<AchievementsScreen::Control>
AchievementsScreen::control_at(Vec2 point, const Screen& screen) const {
    Layout l = layout(screen);
    if (l.previous.contains(point)) return Control::Previous;
    if (l.next.contains(point)) return Control::Next;
    if (l.close.contains(point)) return Control::Close;
    return std::nullopt;
}

void AchievementsScreen::act(Control control) {
    switch (control) {
    case Control::Previous:
        previous_page();
        break;
    case Control::Next:
        next_page();
        break;
    case Control::Close:
        close();
        break;
    }
}

bool AchievementsScreen::handle_press(Vec2 point, const Screen& screen) {
    if (!open_) return false;
    if (!layout(screen).panel.contains(point)) {
        close();
        hold_.press(std::nullopt); // the release of this press is still ours
        return true;
    }
    hold_.press(control_at(point, screen));
    return true;
}

bool AchievementsScreen::handle_release(Vec2 point, const Screen& screen) {
    bool open = open_;
    PressHold<Control>::Release r = hold_.release(open ? control_at(point, screen) : std::nullopt);
    if (open && r.over) act(*r.pressed);
    return r.held || open;
}

void AchievementsScreen::draw_rows(UiDrawList& list, const ScreenRect& area) const {
    float row_h = area.h / static_cast<float>(rows_shown);
    float font = std::min(20.0f, row_h * 0.45f);
    // Wide enough for "999K / 1M" or the mark of an unlocked one.
    float progress_w = 10 * glyph_width_factor * font;
    size_t first = page_ * rows_shown;
    for (size_t i = first; i < std::min(items_.size(), first + rows_shown); ++i) {
        const AchievementView& a = items_[i];
        float y = area.y + static_cast<float>(i - first) * row_h;
        ScreenRect row{area.x, y + 2, area.w, row_h - 4};
        if (a.unlocked) draw_panel(list, row, unlocked_row, look::button_radius / 2);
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
    if (!open_) return;
    Layout l = layout(screen);
    draw_backdrop(list, screen);
    draw_panel(list, l.panel, look::panel, look::panel_radius);
    draw_button(list, l.previous, "<", ButtonStyle::Secondary,
                hold_.pressed() == Control::Previous);
    draw_button(list, l.next, ">", ButtonStyle::Secondary, hold_.pressed() == Control::Next);
    draw_button(list, l.close, "CLOSE", ButtonStyle::Primary, hold_.pressed() == Control::Close);
    draw_text(list, l.heading, "ACHIEVEMENTS", 24, look::title_text);
    draw_rows(list, l.rows);
    size_t unlocked = static_cast<size_t>(std::count_if(
        items_.begin(), items_.end(), [](const AchievementView& a) { return a.unlocked; }));
    ScreenRect pages = l.footer;
    pages.w = 7 * glyph_width_factor * 20; // "10 / 10"
    pages.x = l.footer.x + l.footer.w - pages.w;
    ScreenRect count = l.footer;
    count.w -= pages.w + look::gap;
    draw_text(list, count,
              std::to_string(unlocked) + " OF " + std::to_string(items_.size()) + " UNLOCKED", 20,
              look::title_text, TextAlign::Left);
    draw_text(list, pages, std::to_string(page_ + 1) + " / " + std::to_string(page_count()), 20,
              look::body_text, TextAlign::Right);
}

} // namespace eng
