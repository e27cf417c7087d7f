#include "platform/ui/overlays/leaderboards_screen.h"

#include "platform/ui/overlays/overlay_look.h"
#include "platform/ui/overlays/text_layout.h"

#include <algorithm>

namespace eng {

namespace {

constexpr float widest_panel = 520;
constexpr float tallest_row = 52;
constexpr float own_best_height = 40;
constexpr float heading_font = 22; // two lines fit a button's height

// Cut to fit `width` pixels at `font`, marking the cut with an ellipsis.
std::string fit(const std::string& text, float width, float font,
                float glyph_factor = glyph_width_factor) {
    size_t room = static_cast<size_t>(width / (glyph_factor * font));
    if (glyph_count(text) <= room || room == 0) return text;
    std::string out;
    size_t glyphs = 0;
    for (char c : text) {
        bool starts_glyph = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts_glyph && ++glyphs > room - 1) break;
        out += c;
    }
    return out + "\xE2\x80\xA6";
}

// A board's name in capitals on at most two lines between the arrows; a name longer still is
// cut at the end of the second line.
std::string heading_of(const std::string& name, float width) {
    std::string text = wrap_text(to_capitals(name), width, heading_font, capitals_width_factor);
    size_t second = text.find('\n');
    if (second == std::string::npos) return text;
    size_t third = text.find('\n', second + 1);
    if (third == std::string::npos) return text;
    std::string rest = text.substr(second + 1);
    for (char& c : rest)
        if (c == '\n') c = ' ';
    return text.substr(0, second + 1) + fit(rest, width, heading_font, capitals_width_factor);
}

} // namespace

void LeaderboardsScreen::open(std::vector<LeaderboardView> boards) {
    boards_ = std::move(boards);
    page_ = 0;
    hold_.forget_target();
    open_ = true;
}

void LeaderboardsScreen::close() {
    open_ = false;
    hold_.clear();
}

void LeaderboardsScreen::next_page() {
    if (!boards_.empty()) page_ = (page_ + 1) % boards_.size();
}

void LeaderboardsScreen::previous_page() {
    if (!boards_.empty()) page_ = (page_ + boards_.size() - 1) % boards_.size();
}

LeaderboardsScreen::Layout LeaderboardsScreen::layout(const Screen& screen) const {
    float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    float pad = look::padding, bh = look::button_height, gap = look::gap;
    Layout l;
    l.panel.w = std::min(sw - 2 * look::margin, widest_panel);
    float inner = l.panel.w - 2 * pad;
    float fixed = 2 * pad + bh + gap + gap + own_best_height + gap + bh;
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
    l.own_best = {x, y, inner, own_best_height};
    y += own_best_height + gap;
    l.close = {x, y, inner, bh};
    return l;
}

std::optional<LeaderboardsScreen::Control>
LeaderboardsScreen::control_at(Vec2 point, const Screen& screen) const {
    Layout l = layout(screen);
    if (l.previous.contains(point)) return Control::Previous;
    if (l.next.contains(point)) return Control::Next;
    if (l.close.contains(point)) return Control::Close;
    return std::nullopt;
}

void LeaderboardsScreen::act(Control control) {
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

bool LeaderboardsScreen::handle_press(Vec2 point, const Screen& screen) {
    if (!open_) return false;
    if (!layout(screen).panel.contains(point)) {
        close();
        hold_.press(std::nullopt); // the release of this press is still ours
        return true;
    }
    hold_.press(control_at(point, screen));
    return true;
}

bool LeaderboardsScreen::handle_release(Vec2 point, const Screen& screen) {
    bool open = open_;
    PressHold<Control>::Release r = hold_.release(open ? control_at(point, screen) : std::nullopt);
    if (open && r.over) act(*r.pressed);
    return r.held || open;
}

void LeaderboardsScreen::draw_rows(UiDrawList& list, const ScreenRect& area) const {
    const LeaderboardView& board = boards_[page_];
    float row_h = area.h / static_cast<float>(rows_shown);
    float font = std::min(20.0f, row_h * 0.45f);
    float date_font = font * 0.8f;
    if (board.top.empty()) {
        draw_text(list, area, "NO SCORES YET", 22, look::body_text);
        return;
    }
    float rank_w = 3 * glyph_width_factor * font + look::gap;
    float date_w = 10 * glyph_width_factor * date_font + 4;
    float score_w = 10 * glyph_width_factor * font;
    float player_w = area.w - rank_w - score_w - date_w - 2 * look::gap;
    for (size_t i = 0; i < std::min(board.top.size(), rows_shown); ++i) {
        const LeaderboardView::Entry& e = board.top[i];
        float y = area.y + static_cast<float>(i) * row_h;
        float x = area.x;
        draw_text(list, {x, y, rank_w, row_h}, std::to_string(i + 1) + ".", font, look::body_text,
                  TextAlign::Left);
        x += rank_w;
        draw_text(list, {x, y, player_w, row_h}, fit(e.player, player_w, font), font,
                  look::title_text, TextAlign::Left);
        x += player_w + look::gap;
        draw_text(list, {x, y, score_w, row_h}, std::to_string(e.score), font, look::title_text,
                  TextAlign::Right);
        x += score_w + look::gap;
        draw_text(list, {x, y, date_w, row_h}, e.date, date_font, look::body_text,
                  TextAlign::Right);
    }
}

void LeaderboardsScreen::draw(UiDrawList& list, const Screen& screen) const {
    if (!open_) return;
    Layout l = layout(screen);
    draw_backdrop(list, screen);
    draw_panel(list, l.panel, look::panel, look::panel_radius);
    draw_button(list, l.previous, "<", ButtonStyle::Secondary,
                hold_.pressed() == Control::Previous);
    draw_button(list, l.next, ">", ButtonStyle::Secondary, hold_.pressed() == Control::Next);
    draw_button(list, l.close, "CLOSE", ButtonStyle::Primary, hold_.pressed() == Control::Close);
    if (boards_.empty()) {
        draw_text(list, l.rows, "NO LEADERBOARDS", 22, look::body_text);
        return;
    }
    const LeaderboardView& board = boards_[page_];
    draw_text(list, l.heading, heading_of(board.name, l.heading.w), heading_font, look::title_text);
    draw_rows(list, l.rows);
    std::string best = board.own_best ? std::to_string(*board.own_best) : std::string("-");
    std::string line = "YOUR BEST: " + best;
    if (board.shared)
        line = board.own_rank ? "EVERYONE - YOU: " + best + ", #" + std::to_string(*board.own_rank)
                              : std::string("EVERYONE - YOU: NOT RANKED YET");
    // The page count shares the row of the player's best, on its right.
    ScreenRect pages = l.own_best;
    pages.w = 7 * glyph_width_factor * 20; // "10 / 10"
    pages.x = l.own_best.x + l.own_best.w - pages.w;
    ScreenRect own = l.own_best;
    own.w -= pages.w + look::gap;
    draw_text(list, own, fit(line, own.w, 22), 22, look::title_text, TextAlign::Left);
    draw_text(list, pages, std::to_string(page_ + 1) + " / " + std::to_string(boards_.size()), 20,
              look::body_text, TextAlign::Right);
}

} // namespace eng
