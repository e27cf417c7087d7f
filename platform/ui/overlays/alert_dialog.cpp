/*
 * Keeps a stack of dialogs of which only the top one is drawn and answers input. A dialog leaves
 * by a chosen button, by cancel or by close_all; the first two go through take_top, which also
 * drops the pressed button and the focus, since both are indexes into the dialog that has gone.
 * Drawing and hit testing each compute the same layout afresh from the top request and the screen,
 * so nothing has to be kept in step when either changes. What happens to a dialog is noted in the
 * record under "dialogs".
 */
#include "platform/ui/overlays/alert_dialog.h"

#include "platform/engine/platform_record.h"
#include "platform/ui/overlays/overlay_look.h"
#include "platform/ui/overlays/text_layout.h"

#include <algorithm>

namespace eng {

namespace {

constexpr float title_font = 30;
constexpr float message_font = 22;
constexpr float smallest_message_font = 12;
constexpr float widest_panel = 520;
// Portrait panels stop at 520, below the 600 that puts buttons in a row, so only a landscape
// screen can have them side by side.
constexpr float widest_landscape_panel = 800;
// A panel this wide puts its buttons side by side, which leaves a short screen room for the text.
constexpr float buttons_in_a_row_from = 600;

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && to_capitals(a) == to_capitals(b);
}

Json labels_json(const std::vector<std::string>& labels) {
    Json out = Json::array();
    for (auto& l : labels)
        out.push_back(l);
    return out;
}

} // namespace

uint64_t AlertDialog::show(DialogRequest request) {
    uint64_t id = ++shown_count_;
    stack_.push_back({id, std::move(request)});
    // A press begun on the dialog now covered must not choose the button with the same index in
    // the new one.
    hold_.forget_target();
    focus_.reset();
    PlatformRecord::Entry entry{{"event", "shown"}};
    // Taken after the push, so it describes the new dialog. It needs a name of its own because
    // items() refers back to it throughout the loop.
    Json shown = to_json();
    for (auto& [key, value] : shown.items())
        entry.emplace_back(key, value);
    record_.add("dialogs", std::move(entry));
    return id;
}

// Looks through the whole stack, so a dialog covered by another still counts as showing.
bool AlertDialog::is_showing(uint64_t id) const {
    return std::any_of(stack_.begin(), stack_.end(), [id](const Shown& s) { return s.id == id; });
}

// The stack must not be empty. The dialog is moved out whole, so its callbacks can still be run
// after it has left the stack.
AlertDialog::Shown AlertDialog::take_top() {
    Shown top = std::move(stack_.back());
    stack_.pop_back();
    hold_.forget_target();
    focus_.reset();
    return top;
}

// This order, positive, neutral, then negative if there is one, defines the button indexes used by
// choose, layout, the focus and draw. The pointers lead into the top request and are good only
// until the stack changes.
std::vector<const DialogButton*> AlertDialog::buttons() const {
    std::vector<const DialogButton*> out;
    if (stack_.empty()) return out;
    const DialogRequest& d = stack_.back().request;
    out.push_back(&d.positive);
    out.push_back(&d.neutral);
    if (d.negative) out.push_back(&*d.negative);
    return out;
}

std::vector<std::string> AlertDialog::labels() const {
    std::vector<std::string> out;
    for (const DialogButton* b : buttons())
        out.push_back(b->label);
    return out;
}

bool AlertDialog::press_button(std::string_view label) {
    std::vector<std::string> all = labels();
    // An exact match wins over a loose one, so with labels "Ok" and "OK" each can still be reached
    // by its own spelling.
    auto exact = std::find(all.begin(), all.end(), label);
    if (exact != all.end()) {
        choose(static_cast<size_t>(exact - all.begin()));
        return true;
    }
    auto loose = std::find_if(all.begin(), all.end(),
                              [&](const std::string& l) { return same_ignoring_case(l, label); });
    if (loose == all.end()) return false;
    choose(static_cast<size_t>(loose - all.begin()));
    return true;
}

// The index must come from buttons(): 2 is valid only when the request has a negative button. The
// request is held locally, so the button and its action stay alive even if the action changes the
// stack.
void AlertDialog::choose(size_t index) {
    DialogRequest request = take_top().request;
    const DialogButton& button = index == 0   ? request.positive
                                 : index == 1 ? request.neutral
                                              : *request.negative;
    record_.add("dialogs",
                {{"event", "pressed"}, {"title", request.title}, {"button", button.label}});
    // Closed before the action runs, so that the action may show another dialog.
    if (button.action) button.action();
}

void AlertDialog::move_focus(int step) {
    auto n = static_cast<long>(buttons().size());
    if (n == 0) return;
    // With nothing focused, a forward step lands on the first button and a backward one on the
    // last.
    long at = focus_ ? static_cast<long>(*focus_) + step : (step > 0 ? 0 : n - 1);
    // Wraps both ways. The remainder of a negative number is negative in C++, hence the added n:
    // with three buttons, -1 becomes 2 and 3 becomes 0.
    focus_ = static_cast<size_t>((at % n + n) % n);
}

bool AlertDialog::press_focused() {
    if (stack_.empty() || !focus_) return false;
    choose(*focus_);
    return true;
}

bool AlertDialog::cancel() {
    if (stack_.empty()) return false;
    // Removed before on_cancel runs, so the callback may show another dialog without it being
    // taken off in this one's place.
    DialogRequest request = take_top().request;
    record_.add("dialogs", {{"event", "cancelled"}, {"title", request.title}});
    if (request.on_cancel) request.on_cancel();
    return true;
}

// Runs no button action and no on_cancel; each dialog is only recorded as closed, from the bottom
// of the stack up.
void AlertDialog::close_all() {
    for (auto& d : stack_)
        record_.add("dialogs", {{"event", "closed"}, {"title", d.request.title}});
    stack_.clear();
    hold_.clear();
    focus_.reset();
}

Json AlertDialog::to_json() const {
    if (stack_.empty()) return nullptr;
    const DialogRequest& d = stack_.back().request;
    return {{"title", d.title}, {"message", d.message}, {"buttons", labels_json(labels())}};
}

// Needs a dialog on the stack. Widths are settled first because they decide how the text wraps,
// then heights, and the position last, once the panel's full height is known.
AlertDialog::Layout AlertDialog::layout(const Screen& screen) const {
    const DialogRequest& d = stack_.back().request;
    float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    Layout l;
    l.panel.w = std::min(sw - 2 * look::margin, sw > sh ? widest_landscape_panel : widest_panel);
    float inner = l.panel.w - 2 * look::padding;
    size_t n_buttons = buttons().size();
    bool in_a_row = l.panel.w >= buttons_in_a_row_from;
    float stacked = static_cast<float>(in_a_row ? 1 : n_buttons);
    // Three stacked buttons take three heights and two gaps; a row takes one height and no gap.
    float buttons_h = stacked * look::button_height + (stacked - 1) * look::gap;

    l.title_font = title_font;
    l.title_text = wrap_text(d.title, inner, l.title_font, glyph_factor_of(d.title));
    float title_h = text_height(line_count(l.title_text), l.title_font);

    // The message shrinks until the whole panel fits the screen (a landscape screen is short).
    float room = sh - 2 * look::margin - 2 * look::padding - title_h - 2 * look::gap - buttons_h;
    l.message_font = message_font;
    for (;;) {
        // Wrapped again at every size, since smaller letters fit more to a line. Sizes go from 22
        // down to 12, and at 12 the text is accepted even if it is still too tall.
        l.message_text = wrap_text(d.message, inner, l.message_font);
        if (text_height(line_count(l.message_text), l.message_font) <= room ||
            l.message_font <= smallest_message_font)
            break;
        l.message_font -= 1;
    }
    float message_h = text_height(line_count(l.message_text), l.message_font);

    l.panel.h = 2 * look::padding + title_h + look::gap + message_h + look::gap + buttons_h;
    l.panel.x = (sw - l.panel.w) / 2;
    // A panel taller than the screen starts at the top edge, so its title stays visible.
    l.panel.y = std::max(0.0f, (sh - l.panel.h) / 2);

    float x = l.panel.x + look::padding, y = l.panel.y + look::padding;
    l.title = {x, y, inner, title_h};
    y += title_h + look::gap;
    l.message = {x, y, inner, message_h};
    y += message_h + look::gap;
    float n = static_cast<float>(n_buttons);
    // In a row the buttons share what the gaps leave: three of them divide the inner width less
    // two gaps.
    float button_w = in_a_row ? (inner - (n - 1) * look::gap) / n : inner;
    for (size_t i = 0; i < n_buttons; ++i) {
        l.buttons.push_back({x, y, button_w, look::button_height});
        if (in_a_row)
            x += button_w + look::gap;
        else
            y += look::button_height + look::gap;
    }
    return l;
}

std::optional<size_t> AlertDialog::button_at(Vec2 point, const Screen& screen) const {
    Layout l = layout(screen);
    for (size_t i = 0; i < l.buttons.size(); ++i)
        if (l.buttons[i].contains(point)) return i;
    return std::nullopt;
}

bool AlertDialog::handle_press(Vec2 point, const Screen& screen) {
    if (stack_.empty()) return false;
    if (!layout(screen).panel.contains(point)) {
        // Must come before cancel, whose callback may change the dialogs. The hold remembers that
        // the press was taken even though no button was under it.
        hold_.press(std::nullopt); // the release of this press is still ours
        cancel();
        return true;
    }
    hold_.press(button_at(point, screen));
    return true;
}

bool AlertDialog::handle_release(Vec2 point, const Screen& screen) {
    bool open = !stack_.empty();
    // With no dialog there is no layout to test against, so the release counts as over nothing.
    PressHold<size_t>::Release r = hold_.release(open ? button_at(point, screen) : std::nullopt);
    // Like any button: it acts when the press ends over the button it began on.
    if (open && r.over) choose(*r.pressed);
    // A release is also taken when its press closed the last dialog; otherwise the widgets
    // underneath would receive it.
    return r.held || open;
}

void AlertDialog::draw(UiDrawList& list, const Screen& screen) const {
    if (stack_.empty()) return;
    Layout l = layout(screen);
    draw_backdrop(list, screen);
    draw_panel(list, l.panel, look::panel, look::panel_radius);
    draw_text(list, l.title, l.title_text, l.title_font, look::title_text);
    draw_text(list, l.message, l.message_text, l.message_font, look::body_text);
    std::vector<std::string> all = labels();
    // labels and layout both follow buttons(), so index i means the same button in each. With
    // nothing pressed the comparison is false for every button.
    for (size_t i = 0; i < all.size(); ++i)
        draw_button(list, l.buttons[i], all[i],
                    i == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary, hold_.pressed() == i);
    if (focus_) draw_focus_ring(list, l.buttons[*focus_]);
}

} // namespace eng
