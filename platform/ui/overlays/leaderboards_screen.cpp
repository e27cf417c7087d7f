/*
 * Shows score boards one to a page on top of PagedPanel, which owns the page, the ring and the
 * pointer handling and asks here for choosable rows and the extra button. The page indexes
 * boards_, so the base's page count has to match its size. The run a page can race is worked out
 * afresh on each query, so the label, the marked row and the button's action agree.
 */
#include "platform/ui/overlays/leaderboards_screen.h"

#include "platform/ui/overlays/overlay_look.h"
#include "platform/ui/overlays/text_layout.h"

#include <algorithm>

namespace eng {

namespace {

constexpr float heading_font = 22; // two lines fit a button's height

// Cut to fit `width` pixels at `font`, marking the cut with an ellipsis.
std::string fit(const std::string& text, float width, float font,
                float glyph_factor = glyph_width_factor) {
    size_t room = static_cast<size_t>(width / (glyph_factor * font));
    // Without the room == 0 test, room - 1 below would wrap to a huge number and nothing would be
    // cut.
    if (glyph_count(text) <= room || room == 0) return text;
    std::string out;
    size_t glyphs = 0;
    for (char c : text) {
        bool starts_glyph = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // One place is kept for the ellipsis: with room for 10, a 12-glyph text ends as nine
        // glyphs plus the mark. Continuation bytes don't count as glyphs, so a UTF-8 character is
        // never split.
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
    // With three lines or more, what follows the first break is joined into one line again for fit
    // to cut.
    std::string rest = text.substr(second + 1);
    for (char& c : rest)
        if (c == '\n') c = ' ';
    return text.substr(0, second + 1) + fit(rest, width, heading_font, capitals_width_factor);
}

} // namespace

void LeaderboardsScreen::open(std::vector<LeaderboardView> boards) {
    boards_ = std::move(boards);
    chosen_.reset();
    // Reads the size from boards_, as the parameter has been moved from.
    PagedPanel::open(boards_.size());
}

// The base uses these rows for the focus order and hit testing, and race_row() builds on them, so
// a row left out can't be ringed, pressed or raced.
std::vector<size_t> LeaderboardsScreen::choosable_rows() const {
    std::vector<size_t> rows;
    if (!race_asked_ || boards_.empty() || page() >= boards_.size()) return rows;
    const LeaderboardView& board = boards_[page()];
    if (!board.shared) return rows;
    for (size_t i = 0; i < std::min(board.top.size(), rows_shown); ++i)
        if (!board.top[i].race.empty()) rows.push_back(i);
    return rows;
}

void LeaderboardsScreen::choose_row(size_t row) {
    chosen_ = {page(), row};
}

// A choice holds only on its own page and while its row has a run; otherwise the first choosable
// row stands in. With rows 1 and 4 choosable, choosing 4 gives 4, and a choice made on another
// page gives 1.
std::optional<size_t> LeaderboardsScreen::race_row() const {
    std::vector<size_t> rows = choosable_rows();
    if (rows.empty()) return std::nullopt;
    if (chosen_ && chosen_->first == page() &&
        std::find(rows.begin(), rows.end(), chosen_->second) != rows.end())
        return chosen_->second;
    return rows.front();
}

std::optional<std::string> LeaderboardsScreen::action_label() const {
    std::optional<size_t> row = race_row();
    if (!row) return std::nullopt;
    // A label is still returned while loading, so the button keeps its place although
    // act_on_page() ignores it.
    if (loading_) return std::string("LOADING\xE2\x80\xA6");
    return "RACE #" + std::to_string(*row + 1);
}

void LeaderboardsScreen::act_on_page() {
    std::optional<size_t> row = race_row();
    if (!row || loading_) return;
    // The callback is known to be set here, since choosable_rows() is empty without one.
    race_asked_(boards_[page()].top[*row].race);
}

// With the same number of boards the page, the ring and the chosen row index stay. Another count
// could leave the page out of range, so that case starts over on the first page.
void LeaderboardsScreen::refill(std::vector<LeaderboardView> boards) {
    if (boards.size() != boards_.size()) {
        open(std::move(boards));
        return;
    }
    boards_ = std::move(boards);
}

void LeaderboardsScreen::draw_rows(UiDrawList& list, const ScreenRect& area) const {
    const LeaderboardView& board = boards_[page()];
    float row_h = area.h / static_cast<float>(rows_shown);
    float font = std::min(20.0f, row_h * 0.45f);
    float date_font = font * 0.8f;
    if (board.top.empty()) {
        draw_text(list, area, "NO SCORES YET", 22, look::body_text);
        return;
    }
    // Everyone's boards carry no dates: their scores then end at the row's end, not short of an
    // empty column.
    bool dated = std::any_of(board.top.begin(), board.top.end(),
                             [](const LeaderboardView::Entry& e) { return !e.date.empty(); });
    float rank_w = 3 * glyph_width_factor * font + look::gap;
    float date_w = dated ? 10 * glyph_width_factor * date_font + 4 : 0;
    float score_w = 10 * glyph_width_factor * font;
    // The player column takes what the fixed columns leave. rank_w already holds its own gap, so
    // one more is needed before the score and another before a date.
    float player_w = area.w - rank_w - score_w - date_w - (dated ? 2 : 1) * look::gap;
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
        if (!dated) continue;
        x += score_w + look::gap;
        draw_text(list, {x, y, date_w, row_h}, e.date, date_font, look::body_text,
                  TextAlign::Right);
    }
}

void LeaderboardsScreen::draw(UiDrawList& list, const Screen& screen) const {
    if (!is_open()) return;
    PagedPanel::Layout l = draw_frame(list, screen);
    if (boards_.empty()) {
        draw_text(list, l.rows, "NO LEADERBOARDS", 22, look::body_text);
        return;
    }
    const LeaderboardView& board = boards_[page()];
    draw_text(list, l.heading, heading_of(board.name, l.heading.w), heading_font, look::title_text);
    // The row RACE races, marked where there is a choice.
    if (std::optional<size_t> raced = race_row(); raced && choosable_rows().size() > 1)
        draw_panel(list, row_rect(l, *raced), look::secondary, 8);
    // Comes after the mark on the raced row, so the text lies over it.
    draw_rows(list, l.rows);
    std::string best = board.own_best ? std::to_string(*board.own_best) : std::string("-");
    std::string line = "YOUR BEST: " + best;
    // A shared board without a rank reads UNRANKED even when own_best is set.
    if (board.shared)
        line = board.own_rank ? "EVERYONE: YOU " + best + ", #" + std::to_string(*board.own_rank)
                              : std::string("EVERYONE: UNRANKED");
    // The player's best shares the footer with the page count, on its left.
    draw_text(list, l.footer, fit(line, l.footer.w, 22, capitals_width_factor), 22,
              look::title_text, TextAlign::Left);
    draw_page_count(list, l);
}

} // namespace eng
