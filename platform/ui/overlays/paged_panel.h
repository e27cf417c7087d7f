#pragma once

#include "platform/engine/input.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/press_hold.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

// The frame the list screens share, as an in-game modal: a heading between < and > arrows, a
// block of rows, a footer line with the page count on its right, and CLOSE below (beside a button
// of the page's own, where the owning screen gives one). The arrows page round; CLOSE or a press
// outside the panel close it. Without a pointer, the focus keys move a ring over the buttons in
// the order they are drawn and Enter presses the one it is on. What the rows and the footer say
// is the owning screen's.
class PagedPanel {
  public:
    struct Layout {
        ScreenRect panel;
        ScreenRect heading;
        ScreenRect previous;
        ScreenRect next;
        ScreenRect rows;
        ScreenRect footer; // the footer's left part, beside the page count
        ScreenRect pages;
        ScreenRect close;
        std::optional<ScreenRect> action; // the page's own button, left of CLOSE
    };

    explicit PagedPanel(size_t rows_shown) : rows_shown_(rows_shown) {}
    virtual ~PagedPanel() = default;

    void open(size_t page_count);
    void close();
    bool is_open() const { return open_; }
    size_t page() const { return page_; }
    size_t page_count() const { return page_count_; }
    void next_page();
    void previous_page();

    bool handle_press(Vec2 point, const Screen& screen);
    bool handle_release(Vec2 point, const Screen& screen);
    // The focus keys: the ring moves `step` buttons along, round.
    void move_focus(int step);
    // Enter: presses the focused button; true when one was.
    bool press_focused();

    Layout layout(const Screen& screen) const;
    // The backdrop, the panel and its three buttons; the layout the rest is drawn in.
    Layout draw_frame(UiDrawList& list, const Screen& screen) const;
    // "2 / 6" in the footer's right.
    void draw_page_count(UiDrawList& list, const Layout& layout) const;

  protected:
    // The label of the page's own button, if the page shown has one.
    virtual std::optional<std::string> action_label() const { return std::nullopt; }
    // Its press.
    virtual void act_on_page() {}
    // The rows of the page shown that a press (or the ring and Enter) chooses, and the choice.
    virtual std::vector<size_t> choosable_rows() const { return {}; }
    virtual void choose_row(size_t) {}
    // Where row `i` of the page is drawn.
    ScreenRect row_rect(const Layout& layout, size_t i) const;

  private:
    enum class Control { Previous, Next, Row, Action, Close };
    struct Target {
        Control control;
        size_t row = 0; // of a Row
        bool operator==(const Target&) const = default;
    };
    std::optional<Target> control_at(Vec2 point, const Screen& screen) const;
    // In the order they are drawn, which the ring follows.
    std::vector<Target> controls() const;
    void act(Target target);
    void draw_focus(UiDrawList& list, const Layout& layout) const;

    size_t rows_shown_;
    bool open_ = false;
    size_t page_ = 0;
    size_t page_count_ = 0;
    PressHold<Target> hold_; // a press began on the panel, over one of its controls or none
    std::optional<Target> focus_;
};

} // namespace eng
