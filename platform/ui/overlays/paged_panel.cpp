/*
 * Runs the shared part of a paged modal: the page shown, the control the focus keys are on and the
 * one a press began on. Keys pick a target from controls(), the pointer finds one through
 * layout(), and both end in act(). The derived screen supplies the choosable rows, the action
 * label and what these do, and draws its content between draw_frame() and draw_page_count().
 * Rectangles are computed anew from the screen size, so drawing and hit testing share one layout.
 */
#include "platform/ui/overlays/paged_panel.h"

#include "platform/ui/overlays/overlay_look.h"
#include "platform/ui/overlays/text_layout.h"

#include <algorithm>
#include <string>

namespace eng {

namespace {

constexpr float widest_panel = 520;
constexpr float tallest_row = 52;
constexpr float footer_height = 40;

// The ring the game's own screens put round a focused button, in four bars.
void draw_focus_ring(UiDrawList& list, const ScreenRect& r) {
    constexpr float gap = 4, thick = 4;
    constexpr Color ring{1.0f, 0.82f, 0.3f, 1.0f};
    float x0 = r.x - gap - thick, y0 = r.y - gap - thick;
    float w = r.w + 2 * (gap + thick), h = r.h + 2 * (gap + thick);
    draw_panel(list, {x0, y0, w, thick}, ring, 0);
    draw_panel(list, {x0, y0 + h - thick, w, thick}, ring, 0);
    draw_panel(list, {x0, y0 + thick, thick, h - 2 * thick}, ring, 0);
    draw_panel(list, {x0 + w - thick, y0 + thick, thick, h - 2 * thick}, ring, 0);
}

} // namespace

void PagedPanel::open(size_t page_count) {
    page_count_ = page_count;
    page_ = 0;
    hold_.forget_target();
    focus_.reset();
    open_ = true;
}

void PagedPanel::close() {
    open_ = false;
    hold_.clear();
    focus_.reset();
}

std::vector<PagedPanel::Target> PagedPanel::controls() const {
    std::vector<Target> order = {{Control::Previous}, {Control::Next}};
    for (size_t row : choosable_rows())
        order.push_back({Control::Row, row});
    if (action_label()) order.push_back({Control::Action});
    // CLOSE is on every page, so the list has at least three entries and move_focus() never
    // divides by zero.
    order.push_back({Control::Close});
    return order;
}

void PagedPanel::move_focus(int step) {
    if (!open_) return;
    std::vector<Target> order = controls();
    long n = static_cast<long>(order.size());
    auto at = focus_ ? std::find(order.begin(), order.end(), *focus_) : order.end();
    // With no ring, -1 lets a step of 1 land on the first control, and 0 lets a step of -1 wrap to
    // CLOSE. A ringed control that has left the page counts as no ring.
    long i = at == order.end() ? (step > 0 ? -1 : 0) : at - order.begin();
    // A C++ remainder keeps its sign, hence the added n: with three controls, -1 % 3 is -1, plus 3
    // gives 2.
    focus_ = order[static_cast<size_t>(((i + step) % n + n) % n)];
}

bool PagedPanel::press_focused() {
    if (!open_ || !focus_) return false;
    std::vector<Target> order = controls();
    // A control gone from the page (another page has no such row or button) leaves the ring on
    // CLOSE rather than on nothing.
    if (std::find(order.begin(), order.end(), *focus_) == order.end())
        focus_ = Target{Control::Close};
    act(*focus_);
    return true;
}

// The area is split by rows_shown_ even when fewer rows are filled, so the owner has to draw its
// rows with the same count for presses and marks to line up.
ScreenRect PagedPanel::row_rect(const Layout& l, size_t i) const {
    float row_h = l.rows.h / static_cast<float>(rows_shown_);
    return {l.rows.x, l.rows.y + static_cast<float>(i) * row_h, l.rows.w, row_h};
}

void PagedPanel::next_page() {
    if (page_count_ > 0) page_ = (page_ + 1) % page_count_;
}

void PagedPanel::previous_page() {
    // page_ is unsigned, so the count is added before taking 1: from page 0 of 3, 0 + 3 - 1 gives
    // 2, the last page.
    if (page_count_ > 0) page_ = (page_ + page_count_ - 1) % page_count_;
}

PagedPanel::Layout PagedPanel::layout(const Screen& screen) const {
    float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    float pad = look::padding, bh = look::button_height, gap = look::gap;
    Layout l;
    l.panel.w = std::min(sw - 2 * look::margin, widest_panel);
    float inner = l.panel.w - 2 * pad;
    // The height of all but the rows, from top to bottom: 56 + 64 + 12 + 12 + 40 + 12 + 64 = 260.
    // It has to match the steps of y below.
    float fixed = 2 * pad + bh + gap + gap + footer_height + gap + bh;
    // Ten rows would take 520, but a screen 720 high leaves 720 - 64 - 260 = 396, or 39.6 each.
    float rows_h =
        std::min(static_cast<float>(rows_shown_) * tallest_row, sh - 2 * look::margin - fixed);
    // Below a screen height of 324 no room is left for rows. The panel stays 260 high, and the
    // clamp on its y keeps the top edge on the screen.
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
    l.pages = {x, y, inner, footer_height};
    // Must follow the font size 20 in draw_page_count(). The footer gets the width to its left,
    // less a gap.
    l.pages.w = 7 * glyph_width_factor * 20; // "10 / 10"
    l.pages.x = x + inner - l.pages.w;
    l.footer = {x, y, inner - (l.pages.w + gap), footer_height};
    y += footer_height + gap;
    l.close = {x, y, inner, bh};
    if (action_label()) {
        float half = (inner - gap) / 2;
        l.action = ScreenRect{x, y, half, bh};
        l.close = {x + half + gap, y, half, bh};
    }
    return l;
}

std::optional<PagedPanel::Target> PagedPanel::control_at(Vec2 point, const Screen& screen) const {
    Layout l = layout(screen);
    if (l.previous.contains(point)) return Target{Control::Previous};
    if (l.next.contains(point)) return Target{Control::Next};
    if (l.close.contains(point)) return Target{Control::Close};
    if (l.action && l.action->contains(point)) return Target{Control::Action};
    for (size_t row : choosable_rows())
        if (row_rect(l, row).contains(point)) return Target{Control::Row, row};
    return std::nullopt;
}

void PagedPanel::act(Target target) {
    switch (target.control) {
    case Control::Row:
        choose_row(target.row);
        break;
    case Control::Previous:
        previous_page();
        break;
    case Control::Next:
        next_page();
        break;
    case Control::Action:
        // Asked again because the label may have gone since the press began.
        if (action_label()) act_on_page();
        break;
    case Control::Close:
        close();
        break;
    }
}

bool PagedPanel::handle_press(Vec2 point, const Screen& screen) {
    if (!open_) return false;
    if (!layout(screen).panel.contains(point)) {
        // Has to come before the press is recorded, as close() clears hold_.
        close();
        hold_.press(std::nullopt); // the release of this press is still ours
        return true;
    }
    hold_.press(control_at(point, screen));
    return true;
}

bool PagedPanel::handle_release(Vec2 point, const Screen& screen) {
    // Read before act(), which may close the panel: the release that presses CLOSE still counts as
    // taken.
    bool open = open_;
    PressHold<Target>::Release r = hold_.release(open ? control_at(point, screen) : std::nullopt);
    if (open && r.over) act(*r.pressed);
    return r.held || open;
}

PagedPanel::Layout PagedPanel::draw_frame(UiDrawList& list, const Screen& screen) const {
    Layout l = layout(screen);
    draw_backdrop(list, screen);
    draw_panel(list, l.panel, look::panel, look::panel_radius);
    auto pressed = [this](Control c) { return hold_.pressed() == Target{c}; };
    draw_button(list, l.previous, "<", ButtonStyle::Secondary, pressed(Control::Previous));
    draw_button(list, l.next, ">", ButtonStyle::Secondary, pressed(Control::Next));
    draw_button(list, l.close, "CLOSE", ButtonStyle::Primary, pressed(Control::Close));
    // layout() sets the action rectangle only when there is a label, so the label can be
    // dereferenced here.
    if (l.action)
        draw_button(list, *l.action, *action_label(), ButtonStyle::Primary,
                    pressed(Control::Action));
    return l;
}

void PagedPanel::draw_focus(UiDrawList& list, const Layout& l) const {
    if (!focus_) return;
    switch (focus_->control) {
    case Control::Previous:
        draw_focus_ring(list, l.previous);
        break;
    case Control::Next:
        draw_focus_ring(list, l.next);
        break;
    case Control::Row:
        draw_focus_ring(list, row_rect(l, focus_->row));
        break;
    case Control::Action:
        draw_focus_ring(list, l.action.value_or(l.close));
        break;
    case Control::Close:
        draw_focus_ring(list, l.close);
        break;
    }
}

void PagedPanel::draw_page_count(UiDrawList& list, const Layout& l) const {
    draw_text(list, l.pages, std::to_string(page_ + 1) + " / " + std::to_string(page_count_), 20,
              look::body_text, TextAlign::Right);
    // Drawn last of the frame, over what the owner drew in it.
    draw_focus(list, l);
}

} // namespace eng
